#pragma once
// Channel arithmetic on RGB565 words shared by the copies, blends and scalers.
#include <cstdint>

namespace pixel565 {

// Red and blue in place, green moved up by 16: every field has at least five spare bits above
// it, so a weight of up to 16 (or a sum of up to 32 pixels) multiplies all three channels at once.
constexpr std::uint32_t kSpread = 0x07E0F81F;

constexpr std::uint32_t Spread(std::uint32_t p) { return (p | p << 16) & kSpread; }
constexpr std::uint16_t Join(std::uint32_t v) { return static_cast<std::uint16_t>((v & 0xF81F) | ((v >> 16) & 0x07E0)); }

// (s x a + d x (16 - a)) / 16 in each channel, a 0..16.
constexpr std::uint16_t Blend16(std::uint32_t s, std::uint32_t d, std::uint32_t a) {
    return Join(((Spread(s) * a + Spread(d) * (16 - a)) >> 4) & kSpread);
}

// The 64-level form needs more room: green moves up by 27 in a 64-bit word.
constexpr std::uint64_t kWideSpread = 0xF81Full | (0x07E0ull << 27);

constexpr std::uint64_t SpreadWide(std::uint64_t p) { return (p & 0xF81F) | ((p & 0x07E0) << 27); }
constexpr std::uint16_t JoinWide(std::uint64_t v) {
    return static_cast<std::uint16_t>((v & 0xF81F) | ((v >> 27) & 0x07E0));
}

// (s x a + d x (64 - a)) / 64 in each channel, a 0..64.
constexpr std::uint16_t Blend64(std::uint32_t s, std::uint32_t d, std::uint32_t a) {
    return JoinWide(((SpreadWide(s) * a + SpreadWide(d) * (64 - a)) >> 6) & kWideSpread);
}

}  // namespace pixel565
