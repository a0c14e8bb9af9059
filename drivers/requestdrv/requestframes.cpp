#include "drivers/requestdrv/requestframes.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

int CRequestFrames::Take(const std::uint8_t* bytes, int n, const FrameSink& sink) {
    const int taken = std::clamp(n, 0, Room());
    if (taken > 0) std::memcpy(FreeSpace(), bytes, static_cast<std::size_t>(taken));
    Split(taken, sink);
    return taken;
}

void CRequestFrames::Split(int added, const FrameSink& sink) {
    m_nCount = std::clamp(m_nCount + std::max(added, 0), 0, m_nSize);
    while (m_nCount >= 2) {
        int end = -1;
        for (int i = 0; i + 1 < m_nCount; ++i)
            if (m_buffer[i] == 0xFF && (m_buffer[i + 1] == 0xFA || m_buffer[i + 1] == 0xFB)) {
                end = i + 2;
                break;
            }
        if (end < 0) return;
        if (sink) sink(m_buffer, end);
        m_nCount -= end;
        std::memmove(m_buffer, m_buffer + end, static_cast<std::size_t>(m_nCount));
    }
}

std::string HexBytes(const std::uint8_t* bytes, int n) {
    std::string hex;
    for (int i = 0; i < n; ++i) {
        char pair[4];
        std::snprintf(pair, sizeof pair, "%02X ", bytes[i]);
        hex += pair;
    }
    return hex;
}
