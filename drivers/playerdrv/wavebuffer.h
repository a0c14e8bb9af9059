#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "common/tsoblist.h"
#include "platform/wavedevice.h"

// The player's pool of wave buffers: the decoders fill them with PCM and the player hands full
// ones to the device. Each buffer is at one place only: the free list (its head being filled),
// the ready list (full, waiting for the device, oldest first) or the device. The lists are locked,
// since the device's callback thread hands buffers back onto the free list.
class CWAVEBuffer {
public:
    static constexpr int kBuffers = 20;
    static constexpr int kBufferBytes = 32768;

    CWAVEBuffer();
    CWAVEBuffer(const CWAVEBuffer&) = delete;
    CWAVEBuffer& operator=(const CWAVEBuffer&) = delete;

    int FreeCount() { return m_free.LockedCount(); }
    int ReadyCount() { return m_ready.LockedCount(); }
    // Buffers at the device.
    int AtDevice() { return kBuffers - FreeCount() - ReadyCount(); }
    platform::WAVEHDR* NextReady() { return static_cast<platform::WAVEHDR*>(m_ready.RemoveHead()); }

    // Appends PCM bytes; only full buffers become ready.
    void WriteBytes(const std::uint8_t* data, int len);
    // Appends 16-bit mono samples (len in bytes) as stereo frames, each sample in both channels.
    void WriteMonoAsStereo(const std::uint8_t* samples, int len);

    void PrepareAll(platform::WaveOut& device);
    // Both lists emptied and every buffer free again: what was not played is gone.
    void UnprepareAll(platform::WaveOut* device);
    // A buffer the device hands back.
    void ReturnHeader(platform::WAVEHDR* header);

private:
    // The buffer being filled, or null (with the assertion of the line given) when none is free.
    platform::WAVEHDR* FillTarget(bool firstPass, int noneFreeLine, int notEmptyLine);
    void MarkFullIfDone(platform::WAVEHDR* header);
    void AppendFree(platform::WAVEHDR* header, int beyondLine);
    bool Owns(const platform::WAVEHDR* header) const;

    std::array<platform::WAVEHDR, kBuffers> m_headers{};
    std::vector<char> m_data;
    bool m_bPrepared = false;
    CTSObList m_free;
    CTSObList m_ready;
};
