/*
 * Moves queued wave buffers between their owner and a sound device, or a simulated one paced by
 * the process clock. Queue appends headers to m_queue; Transfer, driven by SDL's callback or by
 * PlayDue, works through the head buffer, and Finish passes completed ones to m_finished.
 * DeliverLoop then calls the owner back from its own thread with the lock released. m_mutex guards
 * the queues and the run state, while output levels live in a process-wide map under a separate
 * lock. Shutdown ends the threads and is final: a closed device cannot be opened again.
 */
#include "platform/wavedevice.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <map>
#include <optional>
#include <utility>

#include "platform/clock.h"
#include "platform/nullwavehooks.h"
#include "platform/utf8.h"

namespace platform {
namespace {

// Unsigned 8-bit PCM is centred on 128, so its silence is 0x80; 16-bit samples are signed and rest
// at zero.
std::uint8_t Silence(const WAVEFORMATEX& format) { return format.wBitsPerSample == 8 ? 0x80 : 0; }

constexpr std::uint32_t kFullVolume = 0xFFFFFFFF;

std::mutex g_volumeMutex;
// Keyed by back end as well as index, so device 0 of one does not share its level with device 0 of
// the other. A device without an entry plays at full volume.
std::map<std::pair<WaveBackEnd, std::uint32_t>, std::uint32_t> g_volumes;

// Also read on SDL's audio thread, which must not ask SDL for its devices.
std::uint32_t StoredVolume(WaveBackEnd backEnd, std::uint32_t device) {
    // ScaleToVolume gets here with a device's m_mutex held, so code that holds this lock must not
    // go on to take a device's.
    std::lock_guard<std::mutex> lock(g_volumeMutex);
    auto found = g_volumes.find({backEnd, device});
    return found == g_volumes.end() ? kFullVolume : found->second;
}

}  // namespace

int WaveOutDeviceCount(WaveBackEnd backEnd) {
    if (backEnd == WaveBackEnd::Null) return NullWaveDevices();
    // Asked once: every volume call asks again, and starting SDL's audio each time is slow.
    static const int sdlDevices = [] {
        // A failed start counts as no devices, and that zero is kept for the process like any
        // other count.
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return 0;
        const int count = SDL_GetNumAudioDevices(0);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return count < 0 ? 1 : count;  // -1: SDL cannot list them, but plays on its default one
    }();
    return sdlDevices;
}

bool SetWaveOutVolume(WaveBackEnd backEnd, std::uint32_t device, std::uint32_t level) {
    if (device >= static_cast<std::uint32_t>(WaveOutDeviceCount(backEnd))) return false;
    if (backEnd == WaveBackEnd::Null) RecordNullWaveVolume(level);
    std::lock_guard<std::mutex> lock(g_volumeMutex);
    g_volumes[{backEnd, device}] = level;
    return true;
}

bool WaveOutDeviceName(WaveBackEnd backEnd, std::uint32_t device, std::u16string* name) {
    if (!name || device >= static_cast<std::uint32_t>(WaveOutDeviceCount(backEnd))) return false;
    if (backEnd == WaveBackEnd::Null) {
        std::optional<std::u16string> named = NullWaveDeviceName(device);
        if (!named) return false;
        *name = *named;
        return true;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    const char* text = SDL_GetAudioDeviceName(static_cast<int>(device), 0);
    // The text belongs to SDL, so it is converted before the subsystem is released.
    if (text) *name = FromUtf8(text);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return text != nullptr;
}

bool GetWaveOutVolume(WaveBackEnd backEnd, std::uint32_t device, std::uint32_t* level) {
    if (!level || device >= static_cast<std::uint32_t>(WaveOutDeviceCount(backEnd))) return false;
    *level = StoredVolume(backEnd, device);
    return true;
}

// SDL's audio thread calls in here with SDL's device lock held; it takes only our lock.
struct SdlAudioCallback {
    static void Run(void* userdata, Uint8* stream, int len) {
        auto* device = static_cast<WaveDevice*>(userdata);
        std::lock_guard<std::mutex> lock(device->m_mutex);
        std::size_t bytes = static_cast<std::size_t>(len);
        if (device->m_direction == WaveDevice::Direction::Out) {
            std::size_t moved = device->m_bRunning ? device->Transfer(stream, bytes) : 0;
            device->ScaleToVolume(stream, moved);
            // What the queue did not supply must be overwritten, as SDL plays the whole stream:
            // with 1500 of 2048 bytes moved, the last 548 become silence. A paused device moves
            // nothing and is silent throughout.
            std::memset(stream + moved, Silence(device->m_format), bytes - moved);
        } else if (device->m_bRunning) {
            device->Transfer(stream, bytes);
        }
    }
};

WaveDevice::WaveDevice(Direction direction, const WAVEFORMATEX& format, WaveDoneCallback callback,
                       WaveNoticeCallback notices)
    : m_direction(direction), m_format(format), m_callback(std::move(callback)), m_notices(std::move(notices)) {}

WaveDevice::~WaveDevice() {
    // Reset needs the callback thread alive to hand the queued buffers back, so it comes before
    // Shutdown joins that thread.
    Reset();
    Shutdown();
}

bool WaveDevice::IsPlayable(const WAVEFORMATEX& format) {
    // The byte rate paces the null back end; at zero, PlayDue would never find a byte due.
    return format.wFormatTag == WAVE_FORMAT_PCM && (format.nChannels == 1 || format.nChannels == 2) &&
           (format.wBitsPerSample == 8 || format.wBitsPerSample == 16) && format.nSamplesPerSec > 0 &&
           format.nAvgBytesPerSec > 0 && format.nBlockAlign > 0;
}

WaveResult WaveDevice::Open(WaveBackEnd backEnd, std::uint32_t device) {
    // A device that is open or closed is refused, but one whose SDL open failed has m_bOpen
    // cleared and may try again.
    if (m_bOpen || m_bClosed || !m_callback) return WaveResult::InvalidParam;
    if (!IsPlayable(m_format)) return WaveResult::BadFormat;
    if (backEnd == WaveBackEnd::Null && NullWaveOpenFails()) return WaveResult::NoDevice;
    m_backEnd = backEnd;
    m_deviceIndex = device;
    // Set before any device thread runs: they read both under the lock, this thread need not.
    m_bRunning = m_direction == Direction::Out;
    m_bOpen = true;
    if (backEnd == WaveBackEnd::Sdl) {
        m_sdlDevice = OpenSdlDevice();
        if (m_sdlDevice == 0) {
            m_bOpen = false;
            return WaveResult::NoDevice;
        }
    } else {
        m_clockThread = std::thread(&WaveDevice::ClockLoop, this);
    }
    m_deliverThread = std::thread(&WaveDevice::DeliverLoop, this);
    if (IsNullOut()) {
        RecordNullWaveOpen(m_format);
        // Comes after the callback thread has started, because CatchUp compares thread ids with it
        // and waits for it to finish its deliveries.
        SettleOnFakeSleep(this, &WaveDevice::CatchUp);
    }
    Notify(WaveNotice::Open);
    return WaveResult::Ok;
}

void WaveDevice::Notify(WaveNotice notice) {
    if (!m_notices) return;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_pendingNotices.push_back(notice);
    m_finishedCv.notify_one();
}

std::uint32_t WaveDevice::OpenSdlDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return 0;
    SDL_AudioSpec want{};
    want.freq = static_cast<int>(m_format.nSamplesPerSec);
    want.format = m_format.wBitsPerSample == 8 ? AUDIO_U8 : AUDIO_S16LSB;
    want.channels = static_cast<Uint8>(m_format.nChannels);
    want.samples = 1024;
    want.callback = &SdlAudioCallback::Run;
    want.userdata = this;
    SDL_AudioSpec have{};
    // With no changes allowed, SDL converts between the hardware's format and the wanted one, so
    // Run can treat the stream as m_format.
    SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, m_direction == Direction::In, &want, &have, 0);
    if (id == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return 0;
    }
    // SDL opens devices paused, and this lets the callback run. The audio subsystem stays started
    // until Shutdown releases it.
    SDL_PauseAudioDevice(id, 0);
    return id;
}

WaveResult WaveDevice::Prepare(WAVEHDR* header) {
    // An empty buffer may come without data, since Transfer copies nothing for it.
    if (!header || (header->dwBufferLength && !header->lpData)) return WaveResult::InvalidParam;
    if (m_backEnd == WaveBackEnd::Null && NullWavePrepareNoMemory()) return WaveResult::NoMemory;
    ChangeHeaderFlags(*header, WHDR_PREPARED, 0);
    return WaveResult::Ok;
}

WaveResult WaveDevice::Unprepare(WAVEHDR* header) {
    if (!header) return WaveResult::InvalidParam;
    if (HeaderFlags(*header) & WHDR_INQUEUE) return WaveResult::StillPlaying;
    ChangeHeaderFlags(*header, 0, WHDR_PREPARED);
    return WaveResult::Ok;
}

WaveResult WaveDevice::Queue(WAVEHDR* header) {
    if (!header) return WaveResult::InvalidParam;
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_bOpen || m_bClosed) return WaveResult::InvalidParam;
    std::uint32_t flags = HeaderFlags(*header);
    if (!(flags & WHDR_PREPARED)) return WaveResult::Unprepared;
    if (flags & WHDR_INQUEUE) return WaveResult::StillPlaying;
    ChangeHeaderFlags(*header, WHDR_INQUEUE, WHDR_DONE);
    if (m_direction == Direction::In) header->dwBytesRecorded = 0;
    // Time spent with nothing queued must not count as playing time, or the new buffer would be
    // due at once.
    if (m_queue.empty()) RestartClock();
    m_queue.push_back(header);
    m_work.notify_all();
    return WaveResult::Ok;
}

void WaveDevice::SetRunning(bool running) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (running == m_bRunning) return;
    m_bRunning = running;
    if (running) {
        // The time spent stopped is left out, while m_offset stays, so a half-played buffer goes
        // on from the same byte.
        RestartClock();
    } else if (m_direction == Direction::In && !m_queue.empty() && m_offset > 0) {
        // Only a partly filled buffer comes back: one with 300 of 1000 bytes returns with
        // dwBytesRecorded at 300, and untouched buffers stay queued.
        Finish(m_queue.front());
    }
    m_work.notify_all();
}

WaveResult WaveOut::Write(WAVEHDR* header) {
    // The refusal comes before Queue, so the header's flags stay as they were.
    if (IsNullOut() && TakeNullWaveWriteRefusal()) return WaveResult::Failed;
    return Queue(header);
}

void WaveOut::Pause() {
    if (IsNullOut()) RecordNullWaveCall(NullWaveCall::Pause);
    SetRunning(false);
}

void WaveOut::Restart() {
    if (IsNullOut()) RecordNullWaveCall(NullWaveCall::Restart);
    SetRunning(true);
}

WaveResult WaveDevice::Reset() {
    if (IsNullOut() && m_bOpen) RecordNullWaveCall(NullWaveCall::Reset);
    std::unique_lock<std::mutex> lock(m_mutex);
    while (!m_queue.empty()) Finish(m_queue.front());
    if (m_direction == Direction::In) m_bRunning = false;
    // On the callback thread this wait would never end, because m_bDelivering stays true until the
    // running callback returns.
    if (m_bOpen && !m_bClosed && std::this_thread::get_id() != m_deliverThread.get_id())
        m_handedBack.wait(lock, [this] { return m_finished.empty() && !m_bDelivering; });
    return WaveResult::Ok;
}

WaveResult WaveDevice::Close() {
    {
        // Held only for the check, since Notify and Shutdown lock the same mutex, which is not
        // recursive.
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_queue.empty()) return WaveResult::StillPlaying;
    }
    const bool live = m_bOpen && !m_bClosed;
    if (IsNullOut() && live) RecordNullWaveCall(NullWaveCall::Close);
    if (m_backEnd == WaveBackEnd::Null && live &&
        (m_direction == Direction::In ? TakeNullWaveInCloseFailure() : TakeNullWaveOutCloseFailure()))
        return WaveResult::Failed;
    // Must precede Shutdown: DeliverLoop empties its lists before it ends, finished buffers first,
    // so the owner hears of the close after its last buffer.
    if (live && !(IsNullOut() && NullWaveNoCloseNotice())) Notify(WaveNotice::Close);
    Shutdown();
    return WaveResult::Ok;
}

void WaveDevice::RestartClock() {
    m_clockStart = TickCount();
    m_clockBytes = 0;
}

// Runs with the lock held; a null device pointer means there is no real stream. One call may span
// buffers: with 500 bytes asked and the head at 800 of 1000, it moves 200, finishes that header
// and takes 300 from the next. Zero-length buffers finish as soon as they reach the head.
std::size_t WaveDevice::Transfer(std::uint8_t* device, std::size_t bytes) {
    std::size_t moved = 0;
    while (!m_queue.empty()) {
        WAVEHDR* header = m_queue.front();
        std::size_t step = std::min<std::size_t>(header->dwBufferLength - m_offset, bytes - moved);
        char* data = header->lpData + m_offset;
        if (m_direction == Direction::Out) {
            if (device && step) std::memcpy(device + moved, data, step);
            if (m_offset + step == header->dwBufferLength && IsNullOut())
                RecordNullWavePlayed(header->lpData, header->dwBufferLength);
        } else {
            // FillRecorded is skipped for an empty step, because at offset zero it would take a
            // script without recording any of it.
            if (device && step)
                std::memcpy(data, device + moved, step);
            else if (step)
                FillRecorded(data, step);
            header->dwBytesRecorded = static_cast<std::uint32_t>(m_offset + step);
        }
        m_offset += step;
        moved += step;
        if (m_offset < header->dwBufferLength) break;
        Finish(header);
    }
    return moved;
}

// Null input: the buffer records its script, or silence.
void WaveDevice::FillRecorded(char* data, std::size_t step) {
    if (m_offset == 0) m_fill = TakeNullWaveInput();
    if (m_fill.empty()) {
        std::memset(data, Silence(m_format), step);
        return;
    }
    // The script repeats counting from the buffer's start, not the step's: with 3 bytes of script,
    // a step at offset 4 begins at index 1.
    for (std::size_t i = 0; i < step; ++i) data[i] = static_cast<char>(m_fill[(m_offset + i) % m_fill.size()]);
}

void WaveDevice::ScaleToVolume(std::uint8_t* samples, std::size_t bytes) const {
    const std::uint32_t level = StoredVolume(m_backEnd, m_deviceIndex);
    if (level == kFullVolume) return;
    // The low word scales the left channel and the high word the right; mono uses the low word
    // alone.
    const std::int64_t channel[2] = {level & 0xFFFF, level >> 16};
    const bool stereo = m_format.nChannels == 2;
    if (m_format.wBitsPerSample == 8) {
        for (std::size_t i = 0; i < bytes; ++i) {
            const std::int64_t scale = channel[stereo ? i % 2 : 0];
            // Scaled around the midpoint 128: at level 0x8000 a sample of 228 becomes 100 * 32768
            // / 65535 + 128 = 178.
            samples[i] = static_cast<std::uint8_t>((samples[i] - 128) * scale / 0xFFFF + 128);
        }
        return;
    }
    // Samples are little-endian pairs, and an odd last byte is left as it is.
    for (std::size_t i = 0; i + 1 < bytes; i += 2) {
        const std::int64_t scale = channel[stereo ? (i / 2) % 2 : 0];
        const auto sample = static_cast<std::int16_t>(samples[i] | (samples[i + 1] << 8));
        const auto scaled = static_cast<std::int16_t>(sample * scale / 0xFFFF);
        samples[i] = static_cast<std::uint8_t>(scaled & 0xFF);
        samples[i + 1] = static_cast<std::uint8_t>((scaled >> 8) & 0xFF);
    }
}

// The header must be the head of m_queue, and the caller holds the lock.
void WaveDevice::Finish(WAVEHDR* header) {
    m_queue.pop_front();
    m_offset = 0;
    // A kept buffer leaves the queue without a callback and with WHDR_INQUEUE still set, so
    // Unprepare goes on answering StillPlaying.
    if (IsNullOut() && NullWaveKeepsBuffers()) return;
    // The flags change before the callback runs, so an owner that sees WHDR_DONE must still keep
    // the header alive until the callback has had it.
    ChangeHeaderFlags(*header, WHDR_DONE, WHDR_INQUEUE);
    m_finished.push_back(header);
    m_finishedCv.notify_one();
}

void WaveDevice::ClockLoop() {
    std::unique_lock<std::mutex> lock(m_mutex);
    while (!m_bStop) {
        if (!m_bRunning || m_queue.empty()) {
            // No predicate is needed, as the loop tests stop, running and queue again after each
            // wake-up.
            m_work.wait(lock);
            continue;
        }
        PlayDue();
        // The process clock may be a test's fake one, so time is read again rather than waited for.
        if (!m_queue.empty()) m_work.wait_for(lock, std::chrono::milliseconds(2));
    }
}

void WaveDevice::PlayDue() {
    if (!m_bRunning || m_queue.empty()) return;
    // The 32-bit difference survives a wrap of the tick count: from 0xFFFFFFF0 to 0x10 is 32 ms.
    const std::uint64_t elapsed = static_cast<std::uint32_t>(TickCount() - m_clockStart);
    // Counted from the start of the run, so rounding does not add up: at 8000 bytes a second, 250
    // ms make 2000 bytes due, and if 1500 have moved, 500 follow.
    const std::uint64_t due = elapsed * m_format.nAvgBytesPerSec / 1000;
    if (due > m_clockBytes) m_clockBytes += Transfer(nullptr, static_cast<std::size_t>(due - m_clockBytes));
}

void WaveDevice::CatchUp(void* device) {
    auto* self = static_cast<WaveDevice*>(device);
    std::unique_lock<std::mutex> lock(self->m_mutex);
    self->PlayDue();
    if (std::this_thread::get_id() != self->m_deliverThread.get_id())
        self->m_handedBack.wait(lock, [self] { return self->m_bStop || (self->m_finished.empty() && !self->m_bDelivering); });
}

void WaveDevice::DeliverLoop() {
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_finishedCv.wait(lock, [this] { return m_bStop || !m_finished.empty() || !m_pendingNotices.empty(); });
        // With both lists empty only m_bStop can have ended the wait, so nothing is left
        // undelivered when the thread returns.
        if (m_finished.empty() && m_pendingNotices.empty()) return;
        // Set before the lock is released, so that Reset does not take an empty m_finished for a
        // finished delivery.
        m_bDelivering = true;
        if (!m_finished.empty()) {
            WAVEHDR* header = m_finished.front();
            m_finished.pop_front();
            lock.unlock();
            m_callback(header);
        } else {
            const WaveNotice notice = m_pendingNotices.front();
            m_pendingNotices.pop_front();
            lock.unlock();
            m_notices(notice);
        }
        lock.lock();
        m_bDelivering = false;
        m_handedBack.notify_all();
    }
}

// Must not run on the callback thread, which it joins. A second call returns at m_bClosed.
void WaveDevice::Shutdown() {
    if (IsNullOut()) StopSettlingOnFakeSleep(this);
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_bClosed) return;
        m_bClosed = true;
        m_bStop = true;
        m_work.notify_all();
        m_finishedCv.notify_all();
    }
    if (m_sdlDevice) {
        // Closing waits for SDL's callback, which takes m_mutex, so the lock has to be free here;
        // the joins below need the same.
        SDL_CloseAudioDevice(m_sdlDevice);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        m_sdlDevice = 0;
    }
    if (m_clockThread.joinable()) m_clockThread.join();
    if (m_deliverThread.joinable()) m_deliverThread.join();
}

}  // namespace platform
