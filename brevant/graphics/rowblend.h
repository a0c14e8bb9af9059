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
// The same with the row blended onto read from base and the result written to out (which may be
// base).
void Blend16Over(std::uint16_t* out, const std::uint16_t* base, const std::uint16_t* s, int n, int a16);
// first blended onto base by a1, then second onto that by a2, each rounded as Blend16, in one pass:
// the cross-fade of two layers over a background.
void Blend16Twice(std::uint16_t* out, const std::uint16_t* base, const std::uint16_t* first, int a1,
                  const std::uint16_t* second, int a2, int n);

// Each field plus its amount (red and blue rb 0..31, green g 0..63), saturating at the field's
// maximum.
void Lighten(std::uint16_t* row, int n, int rb, int g);

}  // namespace rowblend
