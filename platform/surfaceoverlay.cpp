// Video overlays: the planar YV16 surfaces of the capture hardware, their conversion to the
// screen's RGB565 by the blitter, and their showing over the primary surface.
#include <algorithm>
#include <cstring>

#include "platform/displayoutput.h"
#include "platform/surface.h"

namespace platform {
namespace {

std::uint32_t Clamp8(int v) { return static_cast<std::uint32_t>(std::clamp(v, 0, 255)); }

}  // namespace

// Fixed-point arithmetic in 256ths, where adding 128 rounds. White, (235, 128, 128), gives 65390
// >> 8 = 255 in each channel and so 0xFFFF; results outside 0 to 255 are clamped before packing.
std::uint16_t YuvToRgb565(Yuv colour) {
    const int c = colour.y - 16, d = colour.u - 128, e = colour.v - 128;
    const std::uint32_t r = Clamp8((298 * c + 409 * e + 128) >> 8);
    const std::uint32_t g = Clamp8((298 * c - 100 * d - 208 * e + 128) >> 8);
    const std::uint32_t b = Clamp8((298 * c + 516 * d + 128) >> 8);
    return static_cast<std::uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
}

// A 16 by 2 surface has a pitch of 32, so Y fills bytes 0 to 31, V 32 to 47 and U 48 to 63. Pixel
// (5, 1) has its Y at 21, its V at 42 and its U at 58. Two neighbours in a row share one V and one
// U byte. The coordinates are not checked here.
Yuv Surface::YuvAt(int x, int y) const {
    const std::uint8_t* base = m_pixels.data();
    const std::size_t luma = static_cast<std::size_t>(m_pitch / 2) * m_height;
    const std::size_t chroma = static_cast<std::size_t>(m_pitch / 4) * m_height;
    const std::size_t c = static_cast<std::size_t>(y) * (m_pitch / 4) + x / 2;
    return {base[static_cast<std::size_t>(y) * (m_pitch / 2) + x], base[luma + chroma + c], base[luma + c]};
}

// Setting one pixel also sets the chroma of its partner in the pair: writing x = 4 changes the U
// and V that x = 5 shows with.
void Surface::StoreYuv(int x, int y, Yuv colour) {
    std::uint8_t* base = m_pixels.data();
    const std::size_t luma = static_cast<std::size_t>(m_pitch / 2) * m_height;
    const std::size_t chroma = static_cast<std::size_t>(m_pitch / 4) * m_height;
    const std::size_t c = static_cast<std::size_t>(y) * (m_pitch / 4) + x / 2;
    base[static_cast<std::size_t>(y) * (m_pitch / 2) + x] = colour.y;
    base[luma + c] = colour.v;
    base[luma + chroma + c] = colour.u;
}

namespace {

// Nearest-pixel stretch of d from s: put(x, y, sx, sy) for every destination pixel.
template <class Put>
void ForEachStretched(const Rect& d, const Rect& s, Put put) {
    for (int y = 0; y < d.Height(); ++y) {
        // Rounding down keeps sy inside a source that is not empty, and an empty d never reaches
        // the division.
        const int sy = s.top + static_cast<int>(static_cast<std::int64_t>(y) * s.Height() / d.Height());
        for (int x = 0; x < d.Width(); ++x)
            put(d.left + x, d.top + y, s.left + static_cast<int>(static_cast<std::int64_t>(x) * s.Width() / d.Width()), sy);
    }
}

}  // namespace

// Writes 16-bit pixels, so this surface must be RGB565 and src YV16; the callers see to that.
void Surface::ConvertYuv(const Rect& d, const Surface& src, const Rect& s) {
    ForEachStretched(d, s, [&](int x, int y, int sx, int sy) {
        reinterpret_cast<std::uint16_t*>(RowAt(y))[x] = YuvToRgb565(src.YuvAt(sx, sy));
    });
}

void Surface::CopyYuv(const Rect& d, const Surface& src, const Rect& s) {
    // A move within the surface reads from a copy, as the chroma of neighbours is shared.
    std::unique_ptr<Surface> copy;
    if (&src == this) {
        copy = std::make_unique<Surface>(m_format, m_width, m_height);
        // The whole surface is copied, not just s, so that the source coordinates hold for the
        // copy as well.
        copy->m_pixels = m_pixels;
    }
    const Surface& from = copy ? *copy : src;
    ForEachStretched(d, s, [&](int x, int y, int sx, int sy) { StoreYuv(x, y, from.YuvAt(sx, sy)); });
}

DisplayResult Surface::UpdateOverlay(const Rect* srcRect, Surface* dest, const Rect* dstRect, std::uint32_t flags) {
    if (DisplayResult r = Usable(); r != DisplayResult::Ok) return r;
    if (m_format != PixelFormat::Yv16) return DisplayResult::Unsupported;
    // Hiding is looked at first and wins when both flags are set.
    if (flags & kOverlayHide) {
        HideOverlay();
        return DisplayResult::Ok;
    }
    if (!(flags & kOverlayShow) || !dest || dest->m_format != PixelFormat::Rgb565) return DisplayResult::Unsupported;
    const Rect s = srcRect ? *srcRect : Rect{0, 0, m_width, m_height};
    const Rect d = dstRect ? *dstRect : Rect{0, 0, dest->m_width, dest->m_height};
    if (!Inside(s) || !dest->Inside(d)) return DisplayResult::InvalidRect;
    // Leaving the earlier destination first keeps an overlay to one entry at a time; the new entry
    // goes last and so lies on top in Composed.
    HideOverlay();
    dest->m_shownOverlays.push_back({this, s, d});
    m_pShownOn = dest;
    if (dest->m_pOutput) dest->m_pOutput->Present(*dest);
    return DisplayResult::Ok;
}

void Surface::HideOverlay() {
    if (!m_pShownOn) return;
    Surface* dest = m_pShownOn;
    // The entry goes before the output is told, so the surface it presents no longer lists this
    // overlay.
    std::erase_if(dest->m_shownOverlays, [this](const ShownOverlay& o) { return o.overlay == this; });
    m_pShownOn = nullptr;
    if (dest->m_pOutput) dest->m_pOutput->Present(*dest);
}

std::unique_ptr<Surface> Surface::Composed() const {
    auto picture = std::make_unique<Surface>(m_format, m_width, m_height);
    // The same format and size give the same pitch, so the buffer can be copied whole.
    picture->m_pixels = m_pixels;
    for (const ShownOverlay& o : m_shownOverlays) picture->ConvertYuv(o.dst, *o.overlay, o.src);
    return picture;
}

}  // namespace platform
