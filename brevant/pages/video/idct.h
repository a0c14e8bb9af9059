#pragma once
#include <cstdint>

// The 8 x 8 integer inverse DCT of the MPEG-2 path, on 64 coefficients in row-major order
// (element 8 x row + column) at the picture's own scale.

// Replaces the block by its residual samples. Answers 0.
int IdctAdd(std::int16_t* block);
// Writes the clamped samples as 8 rows of 8 bytes, stride bytes apart; the block is kept. Answers 0.
int IdctCopy(const std::int16_t* block, std::uint8_t* dest, int stride);

// The decoder's two entries, on coefficients with 4 fraction bits; both leave the block cleared.
// Copy writes the samples of an intra block; add adds the residuals to the prediction at dest,
// and with last 129 (only the DC coefficient, or it and the mismatch bit in block[63]) just adds
// the DC term unless its rounding needs the full transform.
void IdctCopyEntry(std::int16_t* block, std::uint8_t* dest, int stride);
void IdctAddEntry(int last, std::int16_t* block, std::uint8_t* dest, int stride);
