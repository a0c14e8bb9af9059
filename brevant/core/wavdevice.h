#pragma once
#include <atomic>
#include <cstdint>
#include <memory>

#include "platform/wavedevice.h"

// The panel's wave output: one PCM format at a time and a queue of sample buffers, each copied
// on Write and freed when the device hands it back.
class CWavDevice {
public:
    explicit CWavDevice(platform::WaveBackEnd backEnd);
    ~CWavDevice();
    CWavDevice(const CWavDevice&) = delete;
    CWavDevice& operator=(const CWavDevice&) = delete;

    // 1 when the output is ready for the format. An output open for another format is only
    // reopened while it belongs to a sound effect; otherwise 0 and it stays as it is. A volume
    // below 0 leaves the volume unchanged.
    int OpenOutput(const platform::WAVEFORMATEX& format, int volume);
    // 1 queued (also while no output is open), 2 no memory for the copy, 0 refused (the output
    // is then closed).
    int Write(const void* samples, std::uint32_t bytes);
    void CloseOutput();

    int IsOpen() const { return m_pOut ? 1 : 0; }
    // Set by a sound effect after opening; cleared whenever the output opens again.
    void SetSoundEffect(int flag) { m_bSoundEffect = flag; }
    int GetSoundEffect() const { return m_bSoundEffect; }
    int GetVolume() const { return m_nVolume; }
    // Bytes of the buffers the device has handed back.
    std::uint64_t BytesPlayed() const { return m_nBytesPlayed.load(); }

private:
    static bool SameFormat(const platform::WAVEFORMATEX& a, const platform::WAVEFORMATEX& b);
    void OnDone(platform::WAVEHDR* header);

    platform::WaveBackEnd m_backEnd;
    std::unique_ptr<platform::WaveOut> m_pOut;
    platform::WAVEFORMATEX m_format{};
    int m_bSoundEffect = 0;
    int m_nVolume = 100;
    std::atomic<std::uint64_t> m_nBytesPlayed{0};
};

// Made at start-up, kept until shut-down.
extern CWavDevice* g_pWaveDevice;
