#pragma once
#include <cstdint>
#include <vector>

namespace netgator {

// A decoded RGB picture at the input's size: each target pixel takes the source pixel its row and
// column fall on: three bytes a pixel, or for a gray picture (the black-and-white input's) one,
// the core's gray value of the three.
std::vector<std::uint8_t> ScalePicture(const std::vector<std::uint8_t>& rgb, int sourceWidth, int sourceHeight, int width, int height,
                                       bool gray);

}  // namespace netgator
