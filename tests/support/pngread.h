#pragma once
#include <cstdint>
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
};

// False when the file is missing or no PNG.
bool ReadPng(const std::string& path, RgbImage& out);
