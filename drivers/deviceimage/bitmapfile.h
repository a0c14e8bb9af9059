#pragma once
#include <cstdint>
#include <vector>

class CRGBAImage;

// The devices' picture files: a complete bitmap file of a 4-byte (32-bit) or 2-byte (5-5-5, with
// its colour masks) image, rows as the image holds them and a positive height, zero-padded to a
// multiple of 4 bytes. Empty for another image.
std::vector<std::uint8_t> BitmapFile(const CRGBAImage& image);
