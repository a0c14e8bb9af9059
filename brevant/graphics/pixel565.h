#pragma once
// Channel arithmetic on RGB565 words shared by the copies, blends and scalers.
#include <algorithm>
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

// Each field min(its maximum, s + d): a carry out of a field fills the field.
constexpr std::uint16_t AddSaturated(std::uint16_t s, std::uint16_t d) {
    const std::uint32_t sum = Spread(s) + Spread(d);
    const std::uint32_t redBlue = sum & (1u << 5 | 1u << 16);
    const std::uint32_t green = sum & 1u << 27;
    return Join((sum | (redBlue - (redBlue >> 5)) | (green - (green >> 6))) & kSpread);
}

// The three fields of a pixel: red 0..31, green 0..63, blue 0..31.
struct Fields {
    int r = 0;
    int g = 0;
    int b = 0;
};

constexpr Fields Split(std::uint32_t p) {
    return {static_cast<int>(p >> 11 & 31), static_cast<int>(p >> 5 & 63), static_cast<int>(p & 31)};
}
constexpr std::uint16_t Pack(int r, int g, int b) {
    return static_cast<std::uint16_t>((r & 31) << 11 | (g & 63) << 5 | (b & 31));
}
// Each field limited to 0..its maximum first.
constexpr std::uint16_t PackClamped(int r, int g, int b) {
    return Pack(std::clamp(r, 0, 31), std::clamp(g, 0, 63), std::clamp(b, 0, 31));
}

// Colour c over pixel p in 32nds (red, blue: w5 0..32) and 64ths (green: w6 0..64).
constexpr std::uint16_t Mix(std::uint32_t c, std::uint32_t p, int w5, int w6) {
    const Fields fc = Split(c), fp = Split(p);
    return Pack((fc.r * w5 + fp.r * (32 - w5)) >> 5, (fc.g * w6 + fp.g * (64 - w6)) >> 6,
                (fc.b * w5 + fp.b * (32 - w5)) >> 5);
}

}  // namespace pixel565
