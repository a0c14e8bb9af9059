#pragma once
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/wavetypes.h"

namespace platform {

enum class WaveResult { Ok, InvalidParam, BadFormat, NoDevice, Unprepared, StillPlaying, NoMemory, Failed };

enum class WaveBackEnd {
    Null,  // plays into nothing and records silence, at the format's byte rate on the process clock
    Sdl,   // the machine's sound device through SDL2
};

// Wave-out devices of a back end (the null back end's count is a test hook, 1 unless told).
int WaveOutDeviceCount(WaveBackEnd backEnd);
// The output level of a device for both channels: low word left, high word right, 0xFFFF full
// (the SDL back end scales the samples by it). False for a device the back end does not have.
bool SetWaveOutVolume(WaveBackEnd backEnd, std::uint32_t device, std::uint32_t level);
bool GetWaveOutVolume(WaveBackEnd backEnd, std::uint32_t device, std::uint32_t* level);
// The product name of a wave-out device; false when it cannot be read.
bool WaveOutDeviceName(WaveBackEnd backEnd, std::uint32_t device, std::u16string* name);

// Called on the device's callback thread for every buffer the device hands back (done).
using WaveDoneCallback = std::function<void(WAVEHDR*)>;
// Called on the same thread when the device has opened and when it has closed.
enum class WaveNotice { Open, Close };
using WaveNoticeCallback = std::function<void(WaveNotice)>;

// What wave output and wave input share: prepared buffers queued in order, bytes moved between
// them and the device, and a callback thread of its own that hands finished buffers back. The
// callback never runs under the device's lock, so it may take the owner's locks.
class WaveDevice {
public:
    virtual ~WaveDevice();
    WaveDevice(const WaveDevice&) = delete;
    WaveDevice& operator=(const WaveDevice&) = delete;

    // Starts the device on a back end: BadFormat for anything but 8 or 16-bit PCM in one or two
    // channels, NoDevice when the back end has no sound device. Output plays at the level of the
    // device index given.
    WaveResult Open(WaveBackEnd backEnd, std::uint32_t device = 0);
    // NoMemory when the driver has no room for the buffer.
    WaveResult Prepare(WAVEHDR* header);
    // StillPlaying while the buffer is queued.
    WaveResult Unprepare(WAVEHDR* header);
    // Every queued buffer comes back done; when it returns, the callback has had them all
    // (unless it is called from the callback itself), so the caller must not hold a lock that the
    // callback takes. Input stops.
    WaveResult Reset();
    // StillPlaying while buffers are queued, Failed when the driver refuses (the device is then
    // still open); afterwards the device takes no more calls.
    WaveResult Close();

    const WAVEFORMATEX& Format() const { return m_format; }

protected:
    enum class Direction { Out, In };
    WaveDevice(Direction direction, const WAVEFORMATEX& format, WaveDoneCallback callback,
               WaveNoticeCallback notices = {});
    WaveResult Queue(WAVEHDR* header);
    void SetRunning(bool running);
    bool IsNullOut() const { return m_direction == Direction::Out && m_backEnd == WaveBackEnd::Null; }

private:
    friend struct SdlAudioCallback;
    static bool IsPlayable(const WAVEFORMATEX& format);
    std::uint32_t OpenSdlDevice();
    std::size_t Transfer(std::uint8_t* device, std::size_t bytes);
    void FillRecorded(char* data, std::size_t step);
    void ScaleToVolume(std::uint8_t* samples, std::size_t bytes) const;
    void Finish(WAVEHDR* header);
    void Notify(WaveNotice notice);
    void RestartClock();
    void ClockLoop();
    // Null output: moves the bytes due by the process clock (the lock held).
    void PlayDue();
    // After a sleep on the fake clock: what is due is played and handed back.
    static void CatchUp(void* device);
    void DeliverLoop();
    void Shutdown();

    const Direction m_direction;
    const WAVEFORMATEX m_format;
    const WaveDoneCallback m_callback;
    const WaveNoticeCallback m_notices;

    std::mutex m_mutex;
    std::condition_variable m_work;       // buffers queued, running changed, stop
    std::condition_variable m_finishedCv; // buffers to hand back, stop
    std::deque<WAVEHDR*> m_queue;
    std::size_t m_offset = 0;  // bytes of the head buffer already moved
    std::deque<WAVEHDR*> m_finished;
    std::deque<WaveNotice> m_pendingNotices;
    std::condition_variable m_handedBack;  // the callback thread has nothing left in hand
    bool m_bDelivering = false;
    bool m_bOpen = false;
    bool m_bRunning = false;
    bool m_bStop = false;
    bool m_bClosed = false;
    std::uint32_t m_clockStart = 0;  // null device: tick at which the current run began
    std::uint64_t m_clockBytes = 0;  // and the bytes moved since

    WaveBackEnd m_backEnd = WaveBackEnd::Null;
    std::uint32_t m_deviceIndex = 0;
    std::vector<std::uint8_t> m_fill;  // null input: what the buffer being filled records

    std::uint32_t m_sdlDevice = 0;
    std::thread m_clockThread;
    std::thread m_deliverThread;
};

class WaveOut : public WaveDevice {
public:
    WaveOut(const WAVEFORMATEX& format, WaveDoneCallback callback, WaveNoticeCallback notices = {})
        : WaveDevice(Direction::Out, format, std::move(callback), std::move(notices)) {}
    // Queues a prepared buffer for playing; playing starts with the first. Failed when the driver
    // refuses it.
    WaveResult Write(WAVEHDR* header);
    // Holds the playing where it is, and goes on from there.
    void Pause();
    void Restart();
};

class WaveIn : public WaveDevice {
public:
    WaveIn(const WAVEFORMATEX& format, WaveDoneCallback callback) : WaveDevice(Direction::In, format, std::move(callback)) {}
    // Queues a prepared buffer to be filled; dwBytesRecorded tells how much was.
    WaveResult AddBuffer(WAVEHDR* header) { return Queue(header); }
    void StartRecording() { SetRunning(true); }
    // The buffer being filled comes back with what it holds.
    void StopRecording() { SetRunning(false); }
};

}  // namespace platform
