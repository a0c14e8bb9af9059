#pragma once
#include <cstdint>
#include <initializer_list>

// One frame for the receiver: 93, n, 55, 00, the data bytes, checksum, where n counts the bytes
// from offset 2 up to the last data byte and the checksum makes offsets 1 to n + 2 sum to 0.
struct SonyCAVFrame {
    static constexpr int kMaxBytes = 10;
    static constexpr std::uint8_t kStart = 0x93;
    static constexpr int kReplyTimeoutMs = 600;

    // At most five data bytes; more are cut.
    SonyCAVFrame(std::initializer_list<std::uint8_t> data, int gapMs = 0);

    std::uint8_t m_bytes[kMaxBytes] = {};
    int m_nLength = 0;
    int m_nReplyTimeout = kReplyTimeoutMs;
    int m_nGap = 0;
};
