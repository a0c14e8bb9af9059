#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "varkel/links/bytebuffer.h"

// A Hunter interface frame: three little-endian words {code, argument 1, argument 2}.
struct HunterFrame {
    static constexpr int kSize = 6;
    static constexpr std::uint16_t kStatusPoll = 10100;
    static constexpr std::uint16_t kStatusReply = 10101;
    static constexpr std::uint16_t kRunZone = 10102;
    static constexpr std::uint16_t kAllOff = 10104;
    static constexpr std::uint16_t kLastReply = 10105;

    std::uint16_t code = 0;
    std::uint16_t arg1 = 0;
    std::uint16_t arg2 = 0;

    std::array<std::uint8_t, kSize> Bytes() const;
    // The six bytes as "74 27 00 00 00 00".
    std::string Hex() const;
};

// Cuts the interface's replies out of the bytes it sends: a frame is six bytes whose first word is
// a reply code (10100-10105); a byte that starts none is dropped.
class CHunterFrameCutter {
public:
    static constexpr int kCapacity = 32;

    // Appends the bytes; false when they did not fit, in which case the buffer was emptied and
    // takes what fits of them.
    bool Append(const std::uint8_t* bytes, int n);
    // The next whole frame, or none while fewer than six bytes are held.
    std::optional<HunterFrame> Next();
    int Held() const { return m_buffer.Size(); }

private:
    CByteBuffer<kCapacity> m_buffer;
};
