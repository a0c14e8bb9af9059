#include "platform/screenpixels.h"

#include "platform/surface.h"

namespace platform {
namespace {

// 5 and 6 bit channels spread over 0..255 so that full intensity stays full.
std::uint8_t Expand5(std::uint32_t v) { return static_cast<std::uint8_t>((v << 3) | (v >> 2)); }
std::uint8_t Expand6(std::uint32_t v) { return static_cast<std::uint8_t>((v << 2) | (v >> 4)); }

}  // namespace

std::vector<std::uint8_t> SurfaceToRgb(const Surface& surface) {
    if (!surface.ShownOverlays().empty()) return SurfaceToRgb(*surface.Composed());
    std::vector<std::uint8_t> rgb;
    rgb.reserve(static_cast<std::size_t>(surface.Width()) * surface.Height() * 3);
    const int bytes = BitsPerPixel(surface.Format()) / 8;
    const bool rgb565 = surface.Format() == PixelFormat::Rgb565;
    for (int y = 0; y < surface.Height(); ++y) {
        for (const std::uint8_t* p = surface.Row(y); p < surface.Row(y) + surface.Width() * bytes; p += bytes) {
            if (rgb565) {
                std::uint32_t v = p[0] | (p[1] << 8);
                rgb.insert(rgb.end(), {Expand5(v >> 11), Expand6((v >> 5) & 63), Expand5(v & 31)});
            } else {  // the deeper screen modes keep blue, green, red from the low byte up
                rgb.insert(rgb.end(), {p[2], p[1], p[0]});
            }
        }
    }
    return rgb;
}

}  // namespace platform
