#pragma once
#include <cstdint>
#include <initializer_list>

// One queued command to the 7100: the status query E3, a key E0 52 53 21 k or a value
// E0 52 53 21 k v. No checksum.
struct CParasoundCommand {
    static constexpr int kReplyTimeoutMs = 600;
    static constexpr std::uint8_t kStatusQuery = 0xE3;

    explicit CParasoundCommand(std::initializer_list<std::uint8_t> bytes) {
        for (std::uint8_t b : bytes)
            if (m_nCount < static_cast<int>(sizeof m_data)) m_data[m_nCount++] = b;
    }
    static CParasoundCommand StatusQuery() { return CParasoundCommand({kStatusQuery}); }
    static CParasoundCommand Key(std::uint8_t key) { return CParasoundCommand({0xE0, 0x52, 0x53, 0x21, key}); }
    static CParasoundCommand Value(std::uint8_t key, std::uint8_t value) {
        return CParasoundCommand({0xE0, 0x52, 0x53, 0x21, key, value});
    }
    // The key or value code, the fifth byte; -1 for the status query.
    int Code() const { return m_nCount >= 5 ? m_data[4] : -1; }

    std::uint8_t m_data[16] = {};
    int m_nCount = 0;
    int m_nReplyTimeout = kReplyTimeoutMs;
    int m_nGap = 0;
};
