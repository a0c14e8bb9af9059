#pragma once
#include <cstdint>
#include <vector>

// GIF files written for the decoder's tests.
struct GifImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> localPalette;  // RGB triples, a power of two of them; none: the global table
    bool interlaced = false;
    int transparent = -1;                    // a graphic control block before the image when set
    int minCodeSize = 8;
    // The indices in the order the file holds them (for an interlaced image: pass by pass).
    std::vector<std::uint8_t> indices;
    // When set, these codes replace the ones made from indices.
    std::vector<int> codes;
};

struct GifMaker {
    std::vector<std::uint8_t> globalPalette;  // RGB triples; none: no global table
    std::vector<GifImage> images;
    bool trailer = true;

    std::vector<std::uint8_t> Make() const;
};

// Packs codes least significant bit first at the widths a decoder reads them with.
std::vector<std::uint8_t> PackGifCodes(const std::vector<int>& codes, int minCodeSize);
// clear, every index as a literal (a clear again before the table fills), end.
std::vector<int> LiteralGifCodes(const std::vector<std::uint8_t>& indices, int minCodeSize);
