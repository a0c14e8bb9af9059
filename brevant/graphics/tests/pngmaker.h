#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

// PNG files made with libpng for the loader's tests.
struct PngMaker {
    int width = 0;
    int height = 0;
    int colorType = 2;  // PNG_COLOR_TYPE_*
    int bitDepth = 8;
    bool interlaced = false;
    std::vector<std::uint8_t> palette;      // RGB triples
    std::vector<std::uint8_t> transparency; // tRNS bytes for a palette
    // One packed row per picture row, in the file's own sample layout.
    std::vector<std::vector<std::uint8_t>> rows;

    std::vector<std::uint8_t> Make() const;
};

// Replaces the header's width and height and mends its checksum, so that the file claims a size
// it has no data for.
void SetPngSize(std::vector<std::uint8_t>& file, std::uint32_t width, std::uint32_t height);

// An RGBA picture whose pixel (x, y) is {r, g, b, a} as given.
std::vector<std::uint8_t> RgbaPng(int width, int height, const std::function<std::array<std::uint8_t, 4>(int, int)>& pixel);
