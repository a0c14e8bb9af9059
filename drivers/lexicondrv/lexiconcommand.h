#pragma once
#include <cstdint>
#include <initializer_list>

// One queued packet to the receiver: FF 02, the count of the bytes after it, then those bytes
// (a code pair FF 02 04 82 0B X Y, a short command FF 02 03 83 0B c, a level FF 02 03 84 n v).
struct CLexiconCommand {
    static constexpr int kReplyTimeoutMs = 800;

    // The bytes after FF 02 and the count byte.
    CLexiconCommand(std::initializer_list<std::uint8_t> body, int gapMs = 0, int key = -1)
        : m_nGap(gapMs), m_nKey(key) {
        m_data[0] = 0xFF;
        m_data[1] = 0x02;
        m_data[2] = static_cast<std::uint8_t>(body.size());
        m_nCount = 3;
        for (std::uint8_t b : body)
            if (m_nCount < static_cast<int>(sizeof m_data)) m_data[m_nCount++] = b;
    }
    static CLexiconCommand CodePair(std::uint8_t x, std::uint8_t y, int gapMs = 0) {
        return CLexiconCommand({0x82, 0x0B, x, y}, gapMs);
    }
    static CLexiconCommand Short(std::uint8_t code, int gapMs = 0) { return CLexiconCommand({0x83, 0x0B, code}, gapMs); }

    std::uint8_t m_data[8] = {};
    int m_nCount = 0;  // 6 or 7
    int m_nReplyTimeout = kReplyTimeoutMs;
    int m_nGap = 0;    // ms that must pass after sending before the next packet
    int m_nKey = -1;   // a volume packet carries its zone's id
};
