#pragma once
#include <cstdint>

// What the libmpeg2 shared library exports beyond its public header: the two IDCT slots it
// calls for every coded block, and its two scan tables, permuted for the IDCT it picked.
extern "C" {
extern void (*mpeg2_idct_copy)(std::int16_t* block, std::uint8_t* dest, int stride);
extern void (*mpeg2_idct_add)(int last, std::int16_t* block, std::uint8_t* dest, int stride);
extern std::uint8_t mpeg2_scan_norm[64];
extern std::uint8_t mpeg2_scan_alt[64];
}
