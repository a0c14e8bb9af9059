#pragma once
#include <cstdint>

// The core's picture decoders: PNG and JPEG bytes in memory into plain pixel buffers. The caller
// sizes the buffer from the dimensions of the same bytes; pictures beyond the limits, damaged or
// cut short are refused with false.
class CVideoDecoder {
public:
    static constexpr int kMaxSide = 20000;
    static constexpr long long kMaxPixels = 64LL * 1024 * 1024;

    static bool GetPNGDimensions(const std::uint8_t* bytes, int length, int& width, int& height);
    // Four bytes a pixel: blue, green, red, alpha; the bottom row first, as bitmaps of positive
    // height hold them. The flags mean nothing yet.
    static bool DecompressPNG(const std::uint8_t* bytes, int length, std::uint8_t* pixels, int flags);
    // The third value is the number of colour components in the file.
    static bool GetJPEGDimensions(const std::uint8_t* bytes, int length, int& width, int& height, int& components);
    // Three bytes a pixel: blue, green, red, so that a four-byte picture takes them in order;
    // the top row first.
    static bool DecompressJPEG(const std::uint8_t* bytes, int length, std::uint8_t* pixels);
};
