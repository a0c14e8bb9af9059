/*
 * Builds a complete frame in a fixed buffer inside the object, so a queued frame needs no further
 * work before it is written. Length and checksum come last because both depend on how many
 * parameters were taken.
 */
#include "drivers/satraddrv/siriusframe.h"

#include "drivers/satraddrv/siriussequence.h"

SiriusFrame::SiriusFrame(std::uint8_t address, std::uint16_t code, std::initializer_list<std::uint8_t> params,
                         int gapMs)
    : m_nGap(gapMs) {
    m_bytes[0] = kStart;
    m_bytes[1] = kMarker;
    m_bytes[2] = address;
    m_bytes[3] = NextSiriusSequence();
    m_bytes[4] = 0;
    m_bytes[6] = static_cast<std::uint8_t>(code >> 8);
    m_bytes[7] = static_cast<std::uint8_t>(code);
    int n = 2;
    for (std::uint8_t param : params) {
        // With n at 7, 6 + 7 + 1 reaches 14 and the loop stops, leaving the last byte for the
        // checksum.
        if (kHeader + n + 1 >= kMaxBytes) break;
        m_bytes[kHeader + n++] = param;
    }
    m_bytes[5] = static_cast<std::uint8_t>(n);
    m_bytes[kHeader + n] = Checksum(m_bytes, kHeader + n);
    m_nLength = kHeader + n + 1;
}

std::uint8_t SiriusFrame::Checksum(const std::uint8_t* bytes, int n) {
    std::uint8_t sum = 0;
    for (int i = 0; i < n; ++i) sum = static_cast<std::uint8_t>(sum + bytes[i]);
    return static_cast<std::uint8_t>(-sum);
}
