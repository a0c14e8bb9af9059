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

}  // namespace pixel565
