/*
 * Does the display driver's work on plain memory: filling, copying, stretching, blending and
 * flipping pixel buffers. Each drawing call first asks Usable, so a lost or locked surface refuses
 * it, then checks formats and rectangles before it touches a pixel. Lock and Unlock bracket direct
 * access, and MarkLost and Restore switch the lost state. Flip swaps the pixel buffers between
 * surfaces, not the surfaces themselves, so callers keep their front object; it then has the
 * output show the result.
 */
#include "platform/surface.h"

#include <algorithm>
#include <atomic>
#include <cstring>

#include "platform/displayoutput.h"

namespace platform {
namespace {

// Rows start on 32-byte boundaries, as display memory hands them out.
constexpr int kRowAlignment = 32;

int BytesPerPixel(PixelFormat format) { return BitsPerPixel(format) / 8; }

Rect Whole(const Surface& s) { return Rect{0, 0, s.Width(), s.Height()}; }

// Writes the low byte first, so 0x123456 in three bytes is stored as 56 34 12, the order in which
// AlphaBlt reads its source.
void StorePixel(std::uint8_t* p, int bytes, std::uint32_t value) {
    for (int i = 0; i < bytes; ++i) p[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// Display memory as the controller's bus sees it: 2 MB apart, which holds any surface of the panel.
std::uint32_t NextPhysicalAddress() {
    // Slots are reused after 1792 surfaces; the last one starts at 0xEFE00000, so the sum stays
    // within 32 bits.
    static std::atomic<std::uint32_t> count{0};
    constexpr std::uint32_t kBase = 0x10000000, kStride = 0x200000, kSlots = 1792;
    return kBase + (count++ % kSlots) * kStride;
}

// The two weights add up to 63, so an a of 0 gives back dst6 and 63 gives src6 exactly.
std::uint32_t Blend6(std::uint32_t src6, std::uint32_t dst6, std::uint32_t a) {
    return (src6 * a + dst6 * (63 - a)) / 63;
}

}  // namespace

int BitsPerPixel(PixelFormat format) {
    switch (format) {
        case PixelFormat::Rgb565:
        case PixelFormat::Yv16: return 16;
        case PixelFormat::Rgb888:
        case PixelFormat::Alpha6666: return 24;
        case PixelFormat::Xrgb8888: return 32;
    }
    return 16;
}

Surface::Surface(PixelFormat format, int width, int height)
    : m_format(format),
      m_width(std::max(width, 0)),
      m_height(std::max(height, 0)),
      m_bytesPerPixel(BytesPerPixel(format)),
      m_physicalAddress(NextPhysicalAddress()) {
    int row = m_width * m_bytesPerPixel;
    // Rounds up to the next multiple of 32: a row of 100 three-byte pixels is 300 bytes and gets a
    // pitch of 320.
    m_pitch = (row + kRowAlignment - 1) / kRowAlignment * kRowAlignment;
    m_pixels.assign(static_cast<std::size_t>(m_pitch) * m_height, 0);
}

Surface::~Surface() {
    // Both ends of an overlay link are raw pointers, so it is undone from either side: this
    // surface leaves the one it is shown on, and the overlays shown on this one forget it.
    HideOverlay();
    for (const ShownOverlay& o : m_shownOverlays) o.overlay->m_pShownOn = nullptr;
}

DisplayResult Surface::Usable() const {
    if (m_bLost) return DisplayResult::SurfaceLost;
    if (m_bLocked) return DisplayResult::SurfaceBusy;
    return DisplayResult::Ok;
}

// An empty rectangle passes, and right and bottom may equal the surface's size, being outside
// edges. An inverted one fails, so widths and heights are not negative after this check.
bool Surface::Inside(const Rect& r) const {
    return r.left >= 0 && r.top >= 0 && r.left <= r.right && r.top <= r.bottom && r.right <= m_width &&
           r.bottom <= m_height;
}

// Until Unlock, further locks, fills, blits and flips of this surface answer SurfaceBusy.
DisplayResult Surface::Lock(Bits& out) {
    if (DisplayResult r = Usable(); r != DisplayResult::Ok) return r;
    m_bLocked = true;
    ++m_nChanges;
    out.pBits = m_pixels.data();
    out.pitch = m_pitch;
    return DisplayResult::Ok;
}

DisplayResult Surface::Unlock() {
    if (!m_bLocked) return DisplayResult::NotLocked;
    m_bLocked = false;
    return DisplayResult::Ok;
}

// Clears the flag alone: the pixels keep what they held, and a lock taken before stays in force.
DisplayResult Surface::Restore() {
    m_bLost = false;
    return DisplayResult::Ok;
}

DisplayResult Surface::Fill(const Rect* dst, std::uint32_t pixel) {
    if (DisplayResult r = Usable(); r != DisplayResult::Ok) return r;
    ++m_nChanges;
    Rect d = dst ? *dst : Whole(*this);
    if (!Inside(d)) return DisplayResult::InvalidRect;
    if (m_format == PixelFormat::Yv16) {
        const Yuv colour{static_cast<std::uint8_t>(pixel >> 16), static_cast<std::uint8_t>(pixel >> 8),
                         static_cast<std::uint8_t>(pixel)};
        for (int y = d.top; y < d.bottom; ++y)
            for (int x = d.left; x < d.right; ++x) StoreYuv(x, y, colour);
        return DisplayResult::Ok;
    }
    for (int y = d.top; y < d.bottom; ++y) {
        std::uint8_t* row = RowAt(y) + static_cast<std::size_t>(d.left) * m_bytesPerPixel;
        if (m_bytesPerPixel == 2) {
            std::fill_n(reinterpret_cast<std::uint16_t*>(row), d.Width(), static_cast<std::uint16_t>(pixel));
        } else if (m_bytesPerPixel == 4) {
            std::fill_n(reinterpret_cast<std::uint32_t*>(row), d.Width(), pixel);
        } else {
            for (int x = 0; x < d.Width(); ++x) StorePixel(row + x * m_bytesPerPixel, m_bytesPerPixel, pixel);
        }
    }
    return DisplayResult::Ok;
}

DisplayResult Surface::Blt(const Rect* dst, Surface& src, const Rect* srcRect) {
    if (DisplayResult r = Usable(); r != DisplayResult::Ok) return r;
    ++m_nChanges;
    if (&src != this)
        if (DisplayResult r = src.Usable(); r != DisplayResult::Ok) return r;
    const bool convert = src.m_format == PixelFormat::Yv16 && m_format == PixelFormat::Rgb565;
    if (src.m_format != m_format && !convert) return DisplayResult::Unsupported;
    Rect d = dst ? *dst : Whole(*this);
    Rect s = srcRect ? *srcRect : Whole(src);
    if (!Inside(d) || !src.Inside(s)) return DisplayResult::InvalidRect;
    // An empty side ends the call here; the stretch below divides by the destination's width and
    // height.
    if (d.Width() == 0 || d.Height() == 0 || s.Width() == 0 || s.Height() == 0) return DisplayResult::Ok;
    if (convert) {
        ConvertYuv(d, src, s);
        return DisplayResult::Ok;
    }
    if (m_format == PixelFormat::Yv16) {
        CopyYuv(d, src, s);
        return DisplayResult::Ok;
    }
    const int bpp = m_bytesPerPixel;

    if (d.Width() == s.Width() && d.Height() == s.Height()) {
        // Rows run bottom-up when a move within the surface goes down, so no row is read after
        // it was overwritten; memmove takes care of overlap within a row.
        const bool upward = &src == this && d.top > s.top;
        const std::size_t bytes = static_cast<std::size_t>(d.Width()) * bpp;
        for (int i = 0; i < d.Height(); ++i) {
            int row = upward ? d.Height() - 1 - i : i;
            std::memmove(RowAt(d.top + row) + static_cast<std::size_t>(d.left) * bpp,
                         src.RowAt(s.top + row) + static_cast<std::size_t>(s.left) * bpp, bytes);
        }
        return DisplayResult::Ok;
    }

    // A stretch within one surface reads from a copy of the source area.
    if (&src == this) {
        Surface copy(m_format, s.Width(), s.Height());
        Rect from = s;
        // The copy is another surface of the source area's size, so this call takes the same-size
        // path, and the one after it does not come back to this branch.
        copy.Blt(nullptr, *this, &from);
        Rect whole = Whole(copy);
        return Blt(&d, copy, &whole);
    }
    // The source columns are worked out once for all rows. Stretching 2 pixels to 4 gives columns
    // 0, 0, 1, 1; the 64-bit product keeps large sizes from overflowing.
    std::vector<int> column(d.Width());
    for (int x = 0; x < d.Width(); ++x)
        column[x] = s.left + static_cast<int>(static_cast<std::int64_t>(x) * s.Width() / d.Width());
    for (int y = 0; y < d.Height(); ++y) {
        int sy = s.top + static_cast<int>(static_cast<std::int64_t>(y) * s.Height() / d.Height());
        const std::uint8_t* from = src.RowAt(sy);
        std::uint8_t* to = RowAt(d.top + y) + static_cast<std::size_t>(d.left) * bpp;
        for (int x = 0; x < d.Width(); ++x) std::memcpy(to + x * bpp, from + column[x] * bpp, bpp);
    }
    return DisplayResult::Ok;
}

DisplayResult Surface::AlphaBlt(const Rect* dst, Surface& src, const Rect* srcRect, std::uint8_t alpha) {
    if (DisplayResult r = Usable(); r != DisplayResult::Ok) return r;
    ++m_nChanges;
    if (DisplayResult r = src.Usable(); r != DisplayResult::Ok) return r;
    if (m_format != PixelFormat::Rgb565 ||
        (src.m_format != PixelFormat::Alpha6666 && src.m_format != PixelFormat::Rgb565))
        return DisplayResult::Unsupported;
    Rect d = dst ? *dst : Whole(*this);
    Rect s = srcRect ? *srcRect : Whole(src);
    if (!Inside(d) || !src.Inside(s)) return DisplayResult::InvalidRect;
    if (d.Width() != s.Width() || d.Height() != s.Height()) return DisplayResult::Unsupported;
    if (src.m_format == PixelFormat::Rgb565) {
        BlendConstant(d, src, s, alpha);
        return DisplayResult::Ok;
    }
    for (int y = 0; y < d.Height(); ++y) {
        const std::uint8_t* from = src.RowAt(s.top + y) + static_cast<std::size_t>(s.left) * 3;
        auto* to = reinterpret_cast<std::uint16_t*>(RowAt(d.top + y)) + d.left;
        for (int x = 0; x < d.Width(); ++x, from += 3) {
            std::uint32_t v = from[0] | (from[1] << 8) | (from[2] << 16);
            // The pixel's 6-bit alpha shrinks with the constant one: 63 with an alpha of 128 gives
            // 31.
            std::uint32_t a = ((v >> 18) & 63) * alpha / 255;
            std::uint32_t p = to[x];
            // Five-bit red and blue are doubled to six bits for the blend and halved again when
            // stored, so all three channels can share Blend6.
            std::uint32_t r6 = Blend6((v >> 12) & 63, ((p >> 11) & 31) << 1, a);
            std::uint32_t g6 = Blend6((v >> 6) & 63, (p >> 5) & 63, a);
            std::uint32_t b6 = Blend6(v & 63, (p & 31) << 1, a);
            to[x] = static_cast<std::uint16_t>(((r6 >> 1) << 11) | (g6 << 5) | (b6 >> 1));
        }
    }
    return DisplayResult::Ok;
}

void Surface::BlendConstant(const Rect& d, Surface& src, const Rect& s, std::uint8_t alpha) {
    // The 8-bit alpha comes from an opacity in whole percent; the controller takes it back to
    // that percent and blends in its sixteenths.
    const std::uint32_t percent = (alpha * 100u + 254) / 255;
    // An alpha of 127 gives 50 percent and so 8 sixteenths; 255 gives 100 percent and 16, which
    // replaces the destination.
    const std::uint32_t a = percent * 16 / 100;
    constexpr std::uint32_t kFields = 0x07E0F81F;  // green moved clear of red and blue
    for (int y = 0; y < d.Height(); ++y) {
        const auto* from = reinterpret_cast<const std::uint16_t*>(src.RowAt(s.top + y)) + s.left;
        auto* to = reinterpret_cast<std::uint16_t*>(RowAt(d.top + y)) + d.left;
        for (int x = 0; x < d.Width(); ++x) {
            // Copying the pixel into both halves and masking leaves green at bits 21-26, red at
            // 11-15 and blue at 0-4. The gaps take the four extra bits of the multiplication, so
            // one sum blends all three channels without carries between them.
            const std::uint32_t sp = (from[x] | from[x] << 16) & kFields;
            const std::uint32_t dp = (to[x] | to[x] << 16) & kFields;
            const std::uint32_t v = ((sp * a + dp * (16 - a)) >> 4) & kFields;
            to[x] = static_cast<std::uint16_t>((v & 0xF81F) | (v >> 16));
        }
    }
}

DisplayResult Surface::Flip() {
    if (m_attached.empty()) return DisplayResult::Unsupported;
    // The whole chain is checked before the first swap, so a refused flip leaves the buffers where
    // they were.
    if (DisplayResult r = Usable(); r != DisplayResult::Ok) return r;
    for (const auto& back : m_attached)
        if (DisplayResult r = back->Usable(); r != DisplayResult::Ok) return r;
    // Walking the swap along the chain moves every buffer one place to the front.
    std::swap(m_pixels, m_attached[0]->m_pixels);
    // With front A and backs B, C, the first swap leaves B in front and A, C behind; this loop
    // turns that into C, A.
    for (std::size_t i = 0; i + 1 < m_attached.size(); ++i) std::swap(m_attached[i]->m_pixels, m_attached[i + 1]->m_pixels);
    if (m_pOutput) m_pOutput->Present(*this);
    // A flipped overlay is seen through the surface it lies on, so that one is presented again.
    if (m_pShownOn && m_pShownOn->m_pOutput) m_pShownOn->m_pOutput->Present(*m_pShownOn);
    return DisplayResult::Ok;
}

}  // namespace platform
