#pragma once
#include <cstdint>
#include <vector>

// JPEG files made with the test kit's maker for the decoder's tests, and the library's own 8-bit
// decode of them to compare with.
#include "tests/support/picturesim/picturesim.h"

// RGB565 by truncation of the library's RGB output at 1/scale; empty when it cannot decode.
std::vector<std::uint16_t> ReferenceDecode(const std::vector<std::uint8_t>& jpeg, int scale, int& width, int& height);
