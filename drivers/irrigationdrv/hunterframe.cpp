/*
 * Converts a frame to its six wire bytes or to hex text, and recovers frames from a byte stream
 * that may arrive in pieces. Append collects the bytes and Next is called until it returns none;
 * an incomplete frame stays buffered for the next Append.
 */
#include "drivers/irrigationdrv/hunterframe.h"

#include <cstdio>

namespace {

std::uint16_t WordAt(const std::uint8_t* bytes) { return static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8)); }

}  // namespace

std::array<std::uint8_t, HunterFrame::kSize> HunterFrame::Bytes() const {
    return {static_cast<std::uint8_t>(code & 0xFF),  static_cast<std::uint8_t>(code >> 8),
            static_cast<std::uint8_t>(arg1 & 0xFF),  static_cast<std::uint8_t>(arg1 >> 8),
            static_cast<std::uint8_t>(arg2 & 0xFF),  static_cast<std::uint8_t>(arg2 >> 8)};
}

std::string HunterFrame::Hex() const {
    std::string text;
    for (std::uint8_t byte : Bytes()) {
        char two[4];
        std::snprintf(two, sizeof two, "%02X", byte);
        if (!text.empty()) text += ' ';
        text += two;
    }
    return text;
}

bool CHunterFrameCutter::Append(const std::uint8_t* bytes, int n) {
    if (!bytes || n <= 0) return true;
    const bool fits = n <= m_buffer.Room();
    // The old bytes go first, so an overflow also loses any partial frame held.
    if (!fits) m_buffer.Clear();
    m_buffer.Append(bytes, n);
    return fits;
}

std::optional<HunterFrame> CHunterFrameCutter::Next() {
    while (m_buffer.Size() >= HunterFrame::kSize) {
        const std::uint16_t code = WordAt(m_buffer.Data());
        // Dropping one byte at a time finds the frame start again. With 00 75 27 held, the first
        // word is 0x7500, out of range; after one drop it is 0x2775, which is 10101.
        if (code < HunterFrame::kStatusPoll || code > HunterFrame::kLastReply) {
            m_buffer.DropFront(1);
            continue;
        }
        const HunterFrame frame{code, WordAt(m_buffer.Data() + 2), WordAt(m_buffer.Data() + 4)};
        m_buffer.DropFront(HunterFrame::kSize);
        return frame;
    }
    return std::nullopt;
}
