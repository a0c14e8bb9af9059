#pragma once
#include <array>
#include <cstdint>
#include <optional>

#include "varkel/links/bytebuffer.h"

// A Rain8net message, both directions: {0x40, unit address, command}.
struct Rain8netFrame {
    static constexpr int kSize = 3;
    static constexpr std::uint8_t kStart = 0x40;
    static constexpr std::uint8_t kZoneOn = 0x30;   // + zone 1-8
    static constexpr std::uint8_t kZoneOff = 0x40;  // + zone 1-8
    static constexpr std::uint8_t kStatus = 0xF0;
    static constexpr std::uint8_t kReset = 0x80;

    std::array<std::uint8_t, kSize> bytes{};

    static Rain8netFrame Command(int unit, int command);
    // {0x80, unit, unit inverted}.
    static Rain8netFrame Reset(int unit);
    int Unit() const { return bytes[1]; }
    int Command() const { return bytes[2]; }
};

// Cuts the network's messages out of the bytes it sends: bytes before a 0x40 are dropped.
class CRain8netFrameCutter {
public:
    static constexpr int kCapacity = 128;

    // Appends the bytes; false when they did not fit, in which case the buffer was emptied and
    // takes what fits of them.
    bool Append(const std::uint8_t* bytes, int n);
    // The next whole message; none while fewer than three bytes are held or when the held bytes
    // start no message (bad is set, the bytes stay until the next Append drops them).
    std::optional<Rain8netFrame> Next(bool* bad);
    int Held() const { return m_buffer.Size(); }

private:
    CByteBuffer<kCapacity> m_buffer;
};
