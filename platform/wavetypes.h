#pragma once
#include <atomic>
#include <cstdint>

namespace platform {

inline constexpr std::uint16_t WAVE_FORMAT_PCM = 1;

// The wave format as records and the wave device carry it: 18 bytes, little-endian.
#pragma pack(push, 1)
struct WAVEFORMATEX {
    std::uint16_t wFormatTag = 0;
    std::uint16_t nChannels = 0;
    std::uint32_t nSamplesPerSec = 0;
    std::uint32_t nAvgBytesPerSec = 0;
    std::uint16_t nBlockAlign = 0;
    std::uint16_t wBitsPerSample = 0;
    std::uint16_t cbSize = 0;
};
#pragma pack(pop)
static_assert(sizeof(WAVEFORMATEX) == 18);

// Plain PCM of the rate, sample size and channels, with the derived block and byte rate.
inline WAVEFORMATEX PcmFormat(std::uint32_t rate, std::uint16_t bits, std::uint16_t channels = 1) {
    WAVEFORMATEX format;
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = channels;
    format.nSamplesPerSec = rate;
    format.wBitsPerSample = bits;
    format.nBlockAlign = static_cast<std::uint16_t>(channels * bits / 8);
    format.nAvgBytesPerSec = rate * format.nBlockAlign;
    return format;
}

inline constexpr std::uint32_t WHDR_DONE = 0x1;
inline constexpr std::uint32_t WHDR_PREPARED = 0x2;
inline constexpr std::uint32_t WHDR_INQUEUE = 0x10;

// One buffer handed to the wave device. The device thread changes dwFlags while the owner may
// read it, so the flags are touched through HeaderFlags / ChangeHeaderFlags.
struct WAVEHDR {
    char* lpData = nullptr;
    std::uint32_t dwBufferLength = 0;
    std::uint32_t dwBytesRecorded = 0;
    std::uintptr_t dwUser = 0;
    std::uint32_t dwFlags = 0;
    std::uint32_t dwLoops = 0;
    WAVEHDR* lpNext = nullptr;
    std::uintptr_t reserved = 0;
};

inline std::uint32_t HeaderFlags(WAVEHDR& header) { return std::atomic_ref<std::uint32_t>(header.dwFlags).load(); }

inline void ChangeHeaderFlags(WAVEHDR& header, std::uint32_t set, std::uint32_t clear) {
    std::atomic_ref<std::uint32_t> flags(header.dwFlags);
    std::uint32_t old = flags.load();
    while (!flags.compare_exchange_weak(old, (old & ~clear) | set)) {
    }
}

}  // namespace platform
