#pragma once
#include <cstdint>
#include <vector>

// The core's one JPEG encoder (libjpeg-turbo): rows of 8-bit RGB, top row first, to a baseline
// JPEG. Empty when the size is not positive or the pixels do not cover it.
std::vector<std::uint8_t> EncodeJpeg(int width, int height, const std::vector<std::uint8_t>& rgb, int quality = 90);
