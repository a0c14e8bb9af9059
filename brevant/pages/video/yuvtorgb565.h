#pragma once
#include <cstdint>

// Turns a 4:2:0 picture (luma plane, then the Cb and Cr planes at half width and height, each
// with its own row stride in bytes) into width x height RGB565 pixels at dest, whose rows are
// destStride bytes apart. Answers 0.
int ConvertYuv420ToRgb565(const std::uint8_t* const planes[3], const int strides[3], std::uint16_t* dest,
                          int destStride, int width, int height);
