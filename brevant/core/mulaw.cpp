#include "brevant/core/mulaw.h"

#include <array>
#include <cstdint>

namespace {

constexpr int kBias = 132;
constexpr int kClip = 32635;

// The exponent of each high byte of a biased magnitude: the position of its highest set bit.
constexpr std::array<std::uint8_t, 256> kExponents = [] {
    std::array<std::uint8_t, 256> table{};
    for (int i = 2; i < 256; ++i) {
        int exponent = 0;
        while ((i >> (exponent + 1)) != 0) ++exponent;
        table[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(exponent);
    }
    return table;
}();

}  // namespace

int LinearToMuLaw(int sample) {
    int x = static_cast<std::int16_t>(sample);
    const int sign = (x >> 8) & 0x80;
    if (sign) x = -x;
    if (x > kClip) x = kClip;
    x += kBias;
    const int exponent = kExponents[static_cast<std::size_t>((x >> 7) & 0xFF)];
    const int mantissa = (x >> (exponent + 3)) & 0x0F;
    const int code = ~(sign | exponent << 4 | mantissa) & 0xFF;
    return code == 0 ? 0x02 : code;
}

int MuLawToLinear(int code) {
    const int u = ~code & 0xFF;
    const int exponent = (u >> 4) & 7;
    const int t = ((((u & 0x0F) << 3) + kBias) << exponent) - kBias;
    return static_cast<std::int16_t>((u & 0x80) ? -t : t);
}
