#pragma once
#include <cstdint>
#include <vector>

namespace platform {

class Surface;

// The surface's pixels as 8-bit RGB, three bytes a pixel, for screenshots; with the overlays
// shown over it.
std::vector<std::uint8_t> SurfaceToRgb(const Surface& surface);

}  // namespace platform
