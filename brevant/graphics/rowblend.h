#pragma once
// Rows of RGB565 pixels blended field by field, 8 pixels at a time (16 where the processor has
// AVX2) as far as the row allows: the kernels of the translucent fill, the constant-opacity copies
// and the bar transitions. Each field is worked in a 16-bit lane of its own, so the results are
// those of the one-pixel forms.
#include <cstdint>

namespace rowblend {

// Each pixel toward colour: red and blue by w5 of 32, green by wGreen of 1 << greenBits (5 or 6).
void Toward(std::uint16_t* row, int n, std::uint16_t colour, int w5, int wGreen, int greenBits);

// d = (s x a16 + d x (16 - a16)) / 16 in each field, a16 0..16.
void Blend16(std::uint16_t* d, const std::uint16_t* s, int n, int a16);

// Each field plus its amount (red and blue rb 0..31, green g 0..63), saturating at the field's
// maximum.
void Lighten(std::uint16_t* row, int n, int rb, int g);

}  // namespace rowblend
