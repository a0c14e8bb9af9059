#pragma once
#include <cstdint>
#include <functional>
#include <vector>

// JPEG files made with libjpeg for the decoder's tests, and the library's own 8-bit decode of
// them to compare with.
struct Rgb8 {
    int r, g, b;
};

// Best quality without chroma subsampling, so that flat areas keep their colour closely.
std::vector<std::uint8_t> MakeJpeg(int width, int height, const std::function<Rgb8(int x, int y)>& colour,
                                   bool grey = false);

// RGB565 by truncation of the library's RGB output at 1/scale; empty when it cannot decode.
std::vector<std::uint16_t> ReferenceDecode(const std::vector<std::uint8_t>& jpeg, int scale, int& width, int& height);
