#include "drivers/sonydrv/sonycavframe.h"

#include "drivers/sonydrv/sonychecksum.h"

SonyCAVFrame::SonyCAVFrame(std::initializer_list<std::uint8_t> data, int gapMs) : m_nGap(gapMs) {
    int n = 2;
    m_bytes[0] = kStart;
    m_bytes[2] = 0x55;
    m_bytes[3] = 0x00;
    for (std::uint8_t byte : data) {
        if (n + 2 >= kMaxBytes - 1) break;
        m_bytes[n + 2] = byte;
        ++n;
    }
    m_bytes[1] = static_cast<std::uint8_t>(n);
    m_bytes[n + 2] = SonyChecksum(m_bytes, n);
    m_nLength = n + 3;
}
