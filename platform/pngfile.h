#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// Writes 8-bit RGB pixels (three bytes a pixel, rows top-down, no padding) as a PNG file.
bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgb);

}  // namespace platform
