#include "brevant/core/audioblock.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {
constexpr std::uint32_t kGrowStep = 64;
constexpr std::int64_t kAmplifyLimit = 32000;
}  // namespace

CAudioBlock::~CAudioBlock() { Free(); }

void CAudioBlock::Free() {
    delete[] m_pData;
    m_pData = nullptr;
    m_nCapacity = 0;
    m_nLength = 0;
}

int CAudioBlock::Resize(std::uint32_t bytes) {
    if (bytes > m_nCapacity) {
        const std::uint64_t capacity = (static_cast<std::uint64_t>(bytes) / kGrowStep + 1) * kGrowStep;
        if (capacity > UINT32_MAX) return 0;
        char* grown = new (std::nothrow) char[capacity];
        if (!grown) return 0;
        delete[] m_pData;
        m_pData = grown;
        m_nCapacity = static_cast<std::uint32_t>(capacity);
    }
    m_nLength = bytes;
    m_header = platform::WAVEHDR{};
    m_header.lpData = m_pData;
    m_header.dwBufferLength = bytes;
    return 1;
}

int CAudioBlock::SetData(const platform::WAVEFORMATEX* format, const void* data, std::uint32_t bytes) {
    if (bytes && !data) return 0;
    if (!Resize(bytes)) return 0;
    if (bytes) std::memcpy(m_pData, data, bytes);
    if (format) MeasureLevel(*format);
    return 1;
}

void CAudioBlock::Amplify(int factor) {
    for (std::uint32_t i = 0; i + 1 < m_nLength; i += 2) {
        auto* bytes = reinterpret_cast<std::uint8_t*>(m_pData + i);
        const auto sample = static_cast<std::int16_t>(bytes[0] | (bytes[1] << 8));
        const auto scaled = static_cast<std::int16_t>(
            std::clamp<std::int64_t>(static_cast<std::int64_t>(sample) * factor, -kAmplifyLimit, kAmplifyLimit));
        bytes[0] = static_cast<std::uint8_t>(scaled & 0xFF);
        bytes[1] = static_cast<std::uint8_t>((scaled >> 8) & 0xFF);
    }
}

void CAudioBlock::MeasureLevel(const platform::WAVEFORMATEX& format) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(m_pData);
    if (format.wBitsPerSample == 8) {
        if (m_nLength == 0) {
            m_nLevel = 0;
            return;
        }
        std::uint64_t sum = 0;
        for (std::uint32_t i = 0; i < m_nLength; ++i) sum += static_cast<std::uint64_t>(std::abs(bytes[i] - 128));
        // Loud 8-bit audio would measure up to 400; the level is a percentage.
        m_nLevel = std::min(static_cast<int>(sum / m_nLength * 100 / 32), 100);
    } else if (format.wBitsPerSample == 16) {
        int peak = 0;
        for (std::uint32_t i = 0; i + 1 < m_nLength; i += 2) {
            auto sample = static_cast<std::int16_t>(bytes[i] | (bytes[i + 1] << 8));
            peak = std::max(peak, std::abs(static_cast<int>(sample)));
        }
        m_nLevel = peak / 327;
    }
}
