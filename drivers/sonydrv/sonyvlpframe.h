#pragma once
#include <array>
#include <cstdint>

// The 8-byte frame of the Sony projectors' RS-232 protocol, both ways: A9, the item (high, low),
// the type, the data (high, low), the OR of bytes 1 to 5, 9A.
struct SonyVLPFrame {
    static constexpr int kLength = 8;
    static constexpr std::uint8_t kStart = 0xA9;
    static constexpr std::uint8_t kEnd = 0x9A;
    // Types: the controller sets and gets; the projector answers with data or acknowledges.
    static constexpr std::uint8_t kSet = 0x00;
    static constexpr std::uint8_t kGet = 0x01;
    static constexpr std::uint8_t kReply = 0x02;
    static constexpr std::uint8_t kAck = 0x03;

    SonyVLPFrame(std::uint16_t item, std::uint8_t type, std::uint16_t data);

    // Whether 8 bytes make a frame: its start and end bytes and its checksum.
    static bool IsValid(const std::uint8_t* bytes);
    static std::uint16_t Item(const std::uint8_t* bytes) { return static_cast<std::uint16_t>(bytes[1] << 8 | bytes[2]); }
    static std::uint16_t Data(const std::uint8_t* bytes) { return static_cast<std::uint16_t>(bytes[4] << 8 | bytes[5]); }

    std::array<std::uint8_t, kLength> bytes;
    int length = kLength;
};
