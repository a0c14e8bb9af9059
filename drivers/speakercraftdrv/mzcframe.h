#pragma once
#include <array>
#include <cstdint>
#include <initializer_list>

// One frame on the MZC line: 0x55, the count of bytes after the length byte, the type, the data
// and a checksum that makes all bytes sum to 0 modulo 256. Frames we send carry 1 to 6 data
// bytes; the controller acknowledges within 600 ms (a peripheral within 1000 ms).
struct MZCFrame {
    static constexpr std::uint8_t kStart = 0x55;
    static constexpr std::uint8_t kReady = 0x11;
    static constexpr int kMaxData = 6;
    static constexpr int kReplyMs = 600;
    static constexpr int kPeripheralReplyMs = 1000;

    // The type byte and its data; null when the data does not fit a frame.
    static MZCFrame Make(std::initializer_list<std::uint8_t> typeAndData);
    static std::uint8_t Checksum(const std::uint8_t* bytes, int n);
    // The full length of the received frame at the front of bytes (n of them buffered): 0 while
    // more bytes are needed to tell. Peripheral frames of the 16-bit form keep the high byte of
    // their length in byte 5.
    static int ReceivedLength(const std::uint8_t* bytes, int n);
    static bool IsLongForm(const std::uint8_t* bytes, int n);
    // The length field of the frame (bytes 1 and 5 in the 16-bit form); -1 when the n bytes do
    // not reach it.
    static int DeclaredLength(const std::uint8_t* bytes, int n);

    std::uint8_t Type() const { return bytes[2]; }
    // Superseding: volume, mute, keypad key and tone frames name their zone; volume and mute
    // frames (both 0x57) and bass and treble frames (both 0xA4) are kinds of their type.
    int Key() const;
    int Kind() const;
    // Whether this newer frame makes the queued one pointless: same type, zone and kind.
    bool Supersedes(const MZCFrame& queued) const;

    std::array<std::uint8_t, 16> bytes{};
    int length = 0;
    int m_nReplyTimeout = kReplyMs;
    int m_nGap = 0;
};
