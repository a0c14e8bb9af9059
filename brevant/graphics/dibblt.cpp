// The off-screen surface's copies and blends from other surfaces.
#include <algorithm>
#include <cstring>
#include <vector>

#include "brevant/graphics/dibdc.h"
#include "brevant/graphics/pixel565.h"
#include "brevant/graphics/rowblend.h"
#include "brevant/graphics/spanlist.h"
#include "common/qmassert.h"

using pixel565::AddSaturated;
using pixel565::Blend16;
using pixel565::Join;
using pixel565::kSpread;
using pixel565::Spread;

namespace {

// A flag in the source image's m_flags: BltPremultiplied then adds its pixels to the background
// and reads neither weights nor level.
constexpr std::uint32_t kAdditiveSource = 0x1000;

// Calls row(destination row, source row, i) for each of h rows. Pixel addresses are taken before
// the row lengths are read: taking them may lock a video-memory surface, which sets its pitch.
template <class Row>
void ForEachRow(CDIBDC& dst, CDIBDC& src, int x, int y, int sx, int sy, int h, Row row) {
    // Only the first row's addresses are looked up and the rest follow by stride, so the rectangle
    // must be clipped beforehand. Rows run from top to bottom, which matters when both surfaces
    // are the same.
    std::uint16_t* d = dst.GetPixelAddress(x, y);
    const std::uint16_t* s = src.GetPixelAddress(sx, sy);
    if (!d || !s) return;
    const int dstStep = dst.m_stride;
    const int srcStep = src.m_stride;
    for (int i = 0; i < h; ++i, d += dstStep, s += srcStep) row(d, s, i);
}

// (s x a64 + d x (64 - a64)) / 64 in each channel with a64 = a x 64 / 255: 0 keeps d, 255 gives
// s. Red and blue share a 32-bit word (blue's product stays below red's field), green has its own.
inline std::uint16_t BlendAlpha(std::uint32_t s, std::uint32_t d, std::uint32_t a) {
    const std::uint32_t x = a * 64;
    // For a = 128 x is 8192 and a64 is 32; for a = 255 x is 16320 and a64 is exactly 64, so a
    // solid pixel replaces the background without loss.
    const std::uint32_t a64 = (x + 1 + (x >> 8)) >> 8;  // x / 255 for x below 65535
    const std::uint32_t redBlue = (((s & 0xF81F) * a64 + (d & 0xF81F) * (64 - a64)) >> 6) & 0xF81F;
    const std::uint32_t green = (((s & 0x07E0) * a64 + (d & 0x07E0) * (64 - a64)) >> 6) & 0x07E0;
    return static_cast<std::uint16_t>(redBlue | green);
}

void BlendRowWithAlpha(std::uint16_t* d, const std::uint16_t* s, const std::uint8_t* alpha, int w) {
    int i = 0;
    // Icons are mostly wholly clear or wholly solid: eight bytes at a time skip or copy.
    for (; i + 8 <= w; i += 8) {
        // Read through memcpy because the alpha row need not be aligned to eight bytes. All zeros
        // and all ones look the same in either byte order.
        std::uint64_t eight;
        std::memcpy(&eight, alpha + i, sizeof eight);
        if (eight == 0) continue;
        if (eight == ~0ull) {
            std::memcpy(d + i, s + i, 16);
            continue;
        }
        for (int k = i; k < i + 8; ++k) d[k] = BlendAlpha(s[k], d[k], alpha[k]);
    }
    for (; i < w; ++i) d[i] = BlendAlpha(s[i], d[i], alpha[i]);
}

}  // namespace

// Works only when each surface is its own alpha DIB and the source has a plane; otherwise it
// quietly does nothing. It clips nothing and does not test image for null: BltFrom has done both
// and passes surface coordinates.
void CDIBDC::CopyAlphaFrom(CDIBDC* image, int x, int y, int w, int h, int sx, int sy) {
    if (GetAlphaDIB() != this || image->GetAlphaDIB() != image || !image->m_pAlpha) return;
    if (!m_pAlpha) AllocAlpha();
    for (int i = 0; i < h; ++i)
        std::memcpy(GetAlphaAddress(x, y + i), image->GetAlphaAddress(sx, sy + i), static_cast<std::size_t>(w));
}

// Copies pixels, and alpha where both sides keep their own plane, by the first route that fits: a
// direct write into the locked surface, a surface blit, or a row copy in memory.
void CDIBDC::BltFrom(int x, int y, CDIBDC* image, int sx, int sy, int w, int h, int flags) {
    if (!image) return;
    x += m_origin.x;
    y += m_origin.y;
    if (!ClipToImage(this, x, y, w, h, sx, sy, image)) return;
    if (m_flags & kRecordChanges) AddChangedRect(new CQMRect(x, y, w, h));
    CopyAlphaFrom(image, x, y, w, h, sx, sy);
    // This cut comes after the alpha copy, so alpha is copied for the whole rectangle within the
    // surface, but colours only inside the drawable rectangle.
    if (!ClipToDrawable(x, y, w, h, sx, sy)) return;
    if (x + w > m_stride) QMAssert("dibdc", __LINE__, 1);

    // Flag 1 asks for a write by the processor into the video surface. If the source has no
    // address or the lock fails, control falls through to the routes below.
    if ((flags & 1) && m_pSurface) {
        if (image != this) ReleaseDCAndUnlock();
        platform::Surface::Bits bits;
        const std::uint16_t* from = image->GetPixelAddress(sx, sy);
        if (from && m_pSurface->Lock(bits) == platform::DisplayResult::Ok) {
            // bits.pitch counts bytes, while m_stride counts 16-bit pixels; hence x is doubled
            // here and the source offset is not.
            for (int i = 0; i < h; ++i)
                std::memmove(bits.pBits + static_cast<std::size_t>(y + i) * bits.pitch + static_cast<std::size_t>(x) * 2,
                             from + static_cast<std::ptrdiff_t>(i) * image->m_stride, static_cast<std::size_t>(w) * 2);
            m_pSurface->Unlock();
            return;
        }
    }
    if (m_pSurface && image->m_pSurface) {
        if (m_pBits) QMAssert("dibdc", __LINE__, 1);
        // A lost surface is restored before the blit, and both sides give up their DC and lock,
        // since a surface in use by either cannot be blitted.
        if (m_pSurface->IsLost()) m_pSurface->Restore();
        if (image->m_pSurface->IsLost()) image->m_pSurface->Restore();
        ReleaseDCAndUnlock();
        image->ReleaseDCAndUnlock();
        const platform::Rect dst{x, y, x + w, y + h};
        const platform::Rect src{sx, sy, sx + w, sy + h};
        m_pSurface->Blt(&dst, *image->m_pSurface, &src);  // a failing blit is not reported
        return;
    }
    // Moving down within one surface goes bottom-up, so no row is read after it was written.
    if (image == this && sy < y) {
        // Starts at the last row and steps back. memmove takes care of the overlap within a row,
        // which the row order cannot.
        std::uint16_t* d = GetPixelAddress(x, y + h - 1);
        const std::uint16_t* s = GetPixelAddress(sx, sy + h - 1);
        if (!d || !s) return;
        for (int i = 0; i < h; ++i, d -= m_stride, s -= m_stride) std::memmove(d, s, static_cast<std::size_t>(w) * 2);
        return;
    }
    ForEachRow(*this, *image, x, y, sx, sy, h,
               [w](std::uint16_t* d, const std::uint16_t* s, int) { std::memmove(d, s, static_cast<std::size_t>(w) * 2); });
}

// Copies only the listed runs of pixels. x, y places the list on this surface and sx, sy on the
// image; each run is cut on its own against the drawable rectangle and the image.
void CDIBDC::BltSpans(CDIBDC* image, int x, int y, int sx, int sy, const CSpanList& spans) {
    if (!image) return;
    x += m_origin.x;
    y += m_origin.y;
    const CQMRect r = GetDrawableRect();
    for (int i = 0; i < spans.count; ++i) {
        const int sourceRow = spans.y[i] + sy;
        const int row = spans.y[i] + y;
        if (sourceRow < 0 || sourceRow >= image->m_height || row < r.y || row > r.Bottom()) continue;
        int dc = spans.x[i] + x;
        int scol = spans.x[i] + sx;
        int n = spans.length[i];
        // A cut at the left moves source and destination together: dc = -3, scol = 0 and n = 10
        // with r.x = 0 become 0, 3 and 7.
        if (dc < r.x) {
            scol += r.x - dc;
            n -= r.x - dc;
            dc = r.x;
        }
        // A source column before the image moves the run to the right. dc can only grow here, so
        // the cut above still holds.
        if (scol < 0) {
            dc -= scol;
            n += scol;
            scol = 0;
        }
        // The right-hand limits use the moved starts, so they must come after both left cuts. A
        // run wholly outside ends with n at 0 or less.
        n = std::min({n, r.x + r.width - dc, image->m_width - scol});
        if (n <= 0) continue;
        const std::uint16_t* from = image->GetPixelAddress(scol, sourceRow);
        std::uint16_t* to = GetPixelAddress(dc, row);
        if (from && to) std::memmove(to, from, static_cast<std::size_t>(n) * 2);
    }
    // The noted area is the bounding box of all spans, not cut to the drawable rectangle. It is
    // created on the heap and handed over to AddChangedRect, so it must not be used afterwards.
    if (m_flags & kRecordChanges) {
        auto* bounds = new CQMRect;
        spans.GetBounds(bounds);
        bounds->Translate(x, y);
        AddChangedRect(bounds);
    }
}

void CDIBDC::BltDimmed(CDIBDC* image, int x, int y, int sx, int sy, int w, int h, int level) {
    if (!image) return;
    if (level < 4) {
        FillRect(0, x, y, image->m_stride, image->m_height);
        return;
    }
    x += m_origin.x;
    y += m_origin.y;
    if (!ClipToImage(this, x, y, w, h, sx, sy, image) || !ClipToDrawable(x, y, w, h, sx, sy)) return;
    if (x + w > m_stride) QMAssert("dibdc", __LINE__, 1);

    // Green and blue together, red on its own: two look-ups a pixel instead of three products.
    std::uint16_t low[2048];
    std::uint16_t red[32];
    // The index holds green in its upper six bits and blue in its lower five. At level 128 a green
    // of 63 becomes 31 and a blue of 31 becomes 15. A level above 255 would push values out of
    // their fields.
    for (int i = 0; i < 2048; ++i)
        low[i] = static_cast<std::uint16_t>(((i >> 5) * level / 255) << 5 | ((i & 31) * level / 255));
    for (int r = 0; r < 32; ++r) red[r] = static_cast<std::uint16_t>((r * level / 255) << 11);
    // Pixels go in pairs; an odd last column is left as it is.
    const int pixels = w / 2 * 2;
    ForEachRow(*this, *image, x, y, sx, sy, h, [&](std::uint16_t* d, const std::uint16_t* s, int) {
        for (int i = 0; i < pixels; ++i) d[i] = red[s[i] >> 11] | low[s[i] & 0x7FF];
    });
}

void CDIBDC::AlphaBltSurface(platform::Surface* surface, int x, int y, int sx, int sy, int w, int h) {
    if (!m_pSurface || !surface) return;
    x += m_origin.x;
    y += m_origin.y;
    // The source is a bare surface, so there is no image to clip against: the caller has to keep
    // the source rectangle within it.
    if (!ClipToImage(this, x, y, w, h, sx, sy, nullptr)) return;
    const platform::Rect dst{x, y, x + w, y + h};
    const platform::Rect src{sx, sy, sx + w, sy + h};
    GetSurface()->AlphaBlt(&dst, *surface, &src, 255);
}

// Blends with a plain alpha of 0 to 255, as opposed to the background weights that
// BltPremultiplied expects.
void CDIBDC::BltWithAlpha(CDIBDC* image, int x, int y, int sx, int sy, int w, int h) {
    if (!image) return;
    x += m_origin.x;
    y += m_origin.y;
    if (!ClipToImage(this, x, y, w, h, sx, sy, image) || !ClipToDrawable(x, y, w, h, sx, sy)) return;
    if (m_flags & kRecordChanges) AddChangedRect(new CQMRect(x, y, w, h));
    // Taken after both clips, because they may have moved sx and sy; the alpha has to start at the
    // same pixel as the colours.
    const std::uint8_t* alpha = image->GetAlphaAddress(sx, sy);
    if (!alpha) {
        QMAssert("dibdc", __LINE__, 1);  // the source needs an alpha plane
        return;
    }
    const int alphaStep = image->m_stride;
    ForEachRow(*this, *image, x, y, sx, sy, h, [&](std::uint16_t* d, const std::uint16_t* s, int i) {
        BlendRowWithAlpha(d, s, alpha + static_cast<std::ptrdiff_t>(i) * alphaStep, w);
    });
}

// Adds a source whose colours are already scaled to the background multiplied by weight / 16. So
// the plane holds what the background keeps: 0 covers it and 16 leaves it whole. level fades the
// image from 0 to 16.
void CDIBDC::BltPremultiplied(CDIBDC* image, int x, int y, int sx, int sy, int w, int h, int level) {
    if (!image) return;
    x += m_origin.x;
    y += m_origin.y;
    if (!ClipToImage(this, x, y, w, h, sx, sy, image) || !ClipToDrawable(x, y, w, h, sx, sy)) return;
    if (m_flags & kRecordChanges) AddChangedRect(new CQMRect(x, y, w, h));
    // Tested before level, so an additive image is drawn in full whatever the level, and needs no
    // alpha plane.
    if (image->m_flags & kAdditiveSource) {
        ForEachRow(*this, *image, x, y, sx, sy, h, [w](std::uint16_t* d, const std::uint16_t* s, int) {
            for (int i = 0; i < w; ++i) d[i] = AddSaturated(s[i], d[i]);
        });
        return;
    }
    if (level <= 0) return;
    const std::uint8_t* alpha = image->GetAlphaAddress(sx, sy);
    if (!alpha) {
        QMAssert("dibdc", __LINE__, 1);  // the source needs its weights
        return;
    }
    const auto lv = static_cast<std::uint32_t>(std::min(level, 16));
    const int alphaStep = image->m_stride;
    ForEachRow(*this, *image, x, y, sx, sy, h, [&](std::uint16_t* d, const std::uint16_t* s, int row) {
        const std::uint8_t* weights = alpha + static_cast<std::ptrdiff_t>(row) * alphaStep;
        for (int i = 0; i < w; ++i) {
            // A weight above 16 is no premultiplied image; it is taken as fully transparent.
            const std::uint32_t a = std::min<std::uint32_t>(weights[i], 16);
            // Fading scales the covering part 16 - a and gives the rest back to the background: a
            // = 4 at level 8 yields 16 - 12 x 8 / 16 = 10. The source is halved to match, so the
            // sum still fits its fields.
            const std::uint32_t k = lv == 16 ? a : 16 - (16 - a) * lv / 16;
            const std::uint32_t source = lv == 16 ? Spread(s[i]) : (Spread(s[i]) * lv >> 4) & kSpread;
            // Spread sets the channels far enough apart for one multiplication to scale all three,
            // and the mask removes the bits that fall between them. No channel saturates: with a =
            // 4 a premultiplied red is at most 23 and the background adds at most 7.
            d[i] = Join((source + ((Spread(d[i]) * k >> 4) & kSpread)) & kSpread);
        }
    });
}

// The source position comes before the destination here, the reverse of BltFrom, so the two pairs
// change places in the call for 100 percent and above.
void CDIBDC::BltBlend(CDIBDC* image, int sx, int sy, int x, int y, int w, int h, int percent) {
    if (!image) return;
    if (percent >= 100) {
        BltFrom(x, y, image, sx, sy, w, h, 0);
        return;
    }
    if (percent <= 0 || !ClipToImage(this, x, y, w, h, sx, sy, image)) return;
    if (m_pSurface && image->m_pSurface) {
        const platform::Rect dst{x, y, x + w, y + h};
        const platform::Rect src{sx, sy, sx + w, sy + h};
        const auto alpha = static_cast<std::uint8_t>(percent * 255 / 100);
        // A surface blend that fails is not final: the pixel loop below then does the work.
        if (GetSurface()->AlphaBlt(&dst, *image->GetSurface(), &src, alpha) == platform::DisplayResult::Ok) return;
    }
    // The loop knows only sixteenths: 50 percent gives 8, and anything below 7 percent gives 0.
    const auto a16 = static_cast<std::uint32_t>(percent * 16 / 100);
    // A source row of this very surface is read whole before the row is written.
    std::vector<std::uint16_t> copy(image == this ? w : 0);
    ForEachRow(*this, *image, x, y, sx, sy, h, [&](std::uint16_t* d, const std::uint16_t* s, int) {
        // copy has a size only when the source is this surface. Without it, overlapping columns
        // would be read after they were blended.
        if (!copy.empty()) s = static_cast<const std::uint16_t*>(std::memcpy(copy.data(), s, copy.size() * 2));
        rowblend::Blend16(d, s, w, static_cast<int>(a16));
    });
}

void CDIBDC::BltCrossFade(CDIBDC* a, CDIBDC* b, int ax, int ay, int bx, int by, int x, int y, int w, int h,
                          int percent) {
    if (!a || !b) return;
    // At either end one image is simply copied: a at 100 percent and above, b at 0 and below.
    if (percent >= 100) {
        BltFrom(x, y, a, ax, ay, w, h, 0);
        return;
    }
    if (percent <= 0) {
        BltFrom(x, y, b, bx, by, w, h, 0);
        return;
    }
    // Added only after the early returns, because BltFrom adds the origin itself and would
    // otherwise shift the image twice.
    x += m_origin.x;
    y += m_origin.y;
    if (!ClipToImage(this, x, y, w, h, ax, ay, a) || !ClipToImage(this, x, y, w, h, bx, by, b)) return;
    if (m_flags & kRecordChanges) AddChangedRect(new CQMRect(x, y, w, h));
    // The share of a in sixteenths: 50 percent gives 8, and 99 still only 15.
    const auto a16 = static_cast<std::uint32_t>(percent * 16 / 100);
    const std::uint16_t* rowB = b->GetPixelAddress(bx, by);
    if (!rowB) return;
    ForEachRow(*this, *a, x, y, ax, ay, h, [&](std::uint16_t* d, const std::uint16_t* s, int i) {
        // The stride of b is read here, after GetPixelAddress, since locking a video surface may
        // have changed it.
        const std::uint16_t* fromB = rowB + static_cast<std::ptrdiff_t>(i) * b->m_stride;
        for (int k = 0; k < w; ++k) d[k] = Blend16(s[k], fromB[k], a16);
    });
}
