#pragma once
#include <cstdint>
#include <initializer_list>

// One SSP frame for the module: A4 03, address, sequence, flags 0, payload length n, the 16-bit
// command code high byte first, its parameters, and the checksum that makes the sum of all bytes
// 0. The sequence number is taken as the frame is built.
struct SiriusFrame {
    static constexpr int kMaxBytes = 14;
    static constexpr std::uint8_t kStart = 0xA4;
    static constexpr std::uint8_t kMarker = 0x03;
    static constexpr int kHeader = 6;  // bytes before the payload
    static constexpr int kReplyTimeoutMs = 500;

    // At most five parameters; more are cut.
    SiriusFrame(std::uint8_t address, std::uint16_t code, std::initializer_list<std::uint8_t> params, int gapMs = 0);

    // The checksum of n bytes: what makes their sum with it 0.
    static std::uint8_t Checksum(const std::uint8_t* bytes, int n);

    std::uint8_t m_bytes[kMaxBytes] = {};
    int m_nLength = 0;
    int m_nReplyTimeout = kReplyTimeoutMs;
    int m_nGap = 0;
};
