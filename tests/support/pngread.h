#pragma once
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

// A PNG file read back as 8-bit RGB, for checking the pixels of a screenshot.
struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;  // three bytes a pixel, rows top-down

    struct Pixel {
        int r, g, b;
        bool operator==(const Pixel&) const = default;
    };
    Pixel At(int x, int y) const {
        const std::uint8_t* p = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
        return {p[0], p[1], p[2]};
    }
    // How many pixels are within the tolerance of the colour in each of red, green and blue.
    int CountNear(Pixel colour, int tolerance = 16) const {
        int n = 0;
        for (std::size_t at = 0; at + 2 < rgb.size(); at += 3)
            n += std::abs(rgb[at] - colour.r) <= tolerance && std::abs(rgb[at + 1] - colour.g) <= tolerance &&
                 std::abs(rgb[at + 2] - colour.b) <= tolerance;
        return n;
    }
};

// False when the file is missing or no PNG.
bool ReadPng(const std::string& path, RgbImage& out);
