// The alpha plane of any off-screen surface, and alpha images composed onto it.
#include <cstring>

#include "brevant/graphics/alphadibdc.h"
#include "brevant/graphics/dibdc.h"
#include "brevant/graphics/pixel565.h"
#include "brevant/graphics/tworows.h"

using pixel565::Blend16;
using pixel565::Join;
using pixel565::kSpread;
using pixel565::Spread;

namespace {

// Sets the alpha byte of every pixel for which pick(pixel) holds.
template <class Pick>
void SetAlphaWhere(CDIBDC& dib, std::uint8_t value, Pick pick) {
    // A surface without an alpha plane gets one filled with 0, so pixels that pick refuses end up
    // at 0; in an existing plane they keep their old value.
    if (!dib.GetAlphaPlane()) dib.FillAlpha(0);
    const std::uint16_t* pixel = dib.LockBits();
    if (!pixel) return;
    std::uint8_t* alpha = dib.GetAlphaPlane();
    for (std::size_t i = 0, n = static_cast<std::size_t>(dib.m_stride) * dib.m_height; i < n; ++i)
        if (pick(pixel[i])) alpha[i] = value;
}

}  // namespace

void CDIBDC::SetAlphaForColor(std::uint16_t colour565, std::uint8_t value) {
    SetAlphaWhere(*this, value, [colour565](std::uint16_t p) { return p == colour565; });
}

void CDIBDC::SetAlphaExceptColor(std::uint16_t colour565, std::uint8_t value) {
    SetAlphaWhere(*this, value, [colour565](std::uint16_t p) { return p != colour565; });
}

// Bakes the alpha into the pixels: 0 becomes the plain colour, 255 keeps the pixel, values between
// are mixed. The plane itself stays as it was, so a second call would mix the partly clear pixels
// again.
void CDIBDC::FlattenAlpha(COLORREF colour) {
    if (!m_pAlpha) return;
    std::uint16_t* pixel = LockBits();
    if (!pixel) return;
    const std::uint16_t solid = ToRGB565(colour);
    const pixel565::Fields c = pixel565::Split(solid);
    // Icons repeat their pixels: the last result is kept for a run of equal ones.
    std::uint32_t lastPixel = 0x10000, lastAlpha = 0, lastResult = 0;
    for (std::size_t i = 0, n = static_cast<std::size_t>(m_stride) * m_height; i < n; ++i) {
        const std::uint32_t a = m_pAlpha[i];
        if (a == 0) {
            pixel[i] = solid;
            continue;
        }
        if (a == 255) continue;
        // The start value 0x10000 is no 16-bit pixel, so the first mixed pixel always misses the
        // kept result and computes its own.
        if (pixel[i] != lastPixel || a != lastAlpha) {
            lastPixel = pixel[i];
            lastAlpha = a;
            // The alpha is cut to the depth of each field: 128 gives 16 of 31 for red and blue and
            // 32 of 63 for green.
            const int k5 = static_cast<int>(a >> 3), k6 = static_cast<int>(a >> 2);
            const pixel565::Fields p = pixel565::Split(pixel[i]);
            // The weights add up to 31 and 63 against divisors of 32 and 64.
            lastResult = pixel565::Pack((k5 * p.r + (31 - k5) * c.r) >> 5, (k6 * p.g + (63 - k6) * c.g) >> 6,
                                        (k5 * p.b + (31 - k5) * c.b) >> 5);
        }
        pixel[i] = static_cast<std::uint16_t>(lastResult);
    }
}

// Takes surface coordinates: m_origin is not added here. The source must have an alpha plane, or
// nothing is copied; a missing plane in the destination is created as 0 first.
void CDIBDC::CopyRectWithAlpha(int x, int y, CDIBDC* source, int sx, int sy, int w, int h) {
    if (!source || !source->m_pAlpha || !ClipToImage(this, x, y, w, h, sx, sy, source)) return;
    if (!m_pAlpha) FillAlpha(0);
    for (int i = 0; i < h; ++i) {
        std::uint16_t* to = GetPixelAddress(x, y + i);
        const std::uint16_t* from = source->GetPixelAddress(sx, sy + i);
        if (!to || !from) return;
        std::memmove(to, from, static_cast<std::size_t>(w) * 2);
        std::memmove(GetAlphaAddress(x, y + i), source->GetAlphaAddress(sx, sy + i), static_cast<std::size_t>(w));
    }
}

// Uses the surface's own alpha plane as the coverage mask of the line, so whatever the plane held
// is lost and the line's coverage remains in it afterwards.
void CDIBDC::DrawSmoothLine(COLORREF colour, int level, int x1, int y1, int x2, int y2) {
    FillAlpha(0);
    DrawSmoothLineAlpha(x1, y1, x2, y2);
    std::uint16_t* pixel = LockBits();
    if (!pixel) return;
    const std::uint16_t c = ToRGB565(colour);
    for (std::size_t i = 0, n = static_cast<std::size_t>(m_stride) * m_height; i < n; ++i) {
        // Coverage 255 at level 128 gives q = 128 and weights of 16 in 32 and 32 in 64, half the
        // line colour.
        const int q = m_pAlpha[i] * level / 255;
        if (q != 0) pixel[i] = pixel565::Mix(c, pixel[i], q * 32 / 255, q * 64 / 255);
    }
}

void CDIBDC::DrawAlphaImage(CAlphaDIBDC* source, int x, int y, int sx, int sy, int w, int h, int level) {
    if (!source) return;
    // The surface blit is taken only while this surface is neither locked nor holding a DC;
    // otherwise the pixels are blended in memory.
    if (m_pSurface && !m_pBits && !m_hDC && source->HasAlphaSurface()) {
        // The origin is added on this path alone, because the two Blt methods below add it
        // themselves.
        x += m_origin.x;
        y += m_origin.y;
        if (!ClipToImage(this, x, y, w, h, sx, sy, source)) return;
        platform::Surface* alpha = source->GetAlphaSurface();
        const platform::Rect dst{x, y, x + w, y + h};
        const platform::Rect src{sx, sy, sx + w, sy + h};
        if (alpha) m_pSurface->AlphaBlt(&dst, *alpha, &src, 255);
        return;
    }
    // Premultiplied images carry weights of 0 to 16 for the background, others a plain alpha of 0
    // to 255, so each kind needs its own blend. Only the premultiplied one takes level into
    // account.
    if (source->Premultiply() == 1)
        BltPremultiplied(source, x, y, sx, sy, w, h, level);
    else
        BltWithAlpha(source, x, y, sx, sy, w, h);
}

void CDIBDC::CrossFadeAlphaImages(CAlphaDIBDC* a, CDIBDC* b, int x, int y, int ax, int ay, int bx, int by, int w,
                                  int h, int percent) {
    if (!a || !b || a->Premultiply() != 1) return;
    if (b->GetAlphaDIB()) {
        auto* alphaB = dynamic_cast<CAlphaDIBDC*>(b->GetAlphaDIB());
        if (!alphaB || alphaB->Premultiply() != 1) return;
    }
    x += m_origin.x;
    y += m_origin.y;
    if (!ClipToSources(x, y, w, h, a, ax, ay, b, bx, by)) return;
    const auto k = static_cast<std::uint32_t>(percent * 16 / 100);
    const auto row = [&](std::uint16_t* d, const std::uint16_t* pa, const std::uint16_t* pb, int i) {
        // The weights of a serve for both images, and b's plane is not read: the mixed colour is
        // added to the background scaled by t / 16, so 0 drops the background and 16 keeps it
        // whole.
        const std::uint8_t* t = a->GetAlphaAddress(ax, ay + i);
        for (int c = 0; c < w; ++c)
            d[c] = Join((Spread(Blend16(pb[c], pa[c], k)) + ((Spread(d[c]) * t[c] >> 4) & kSpread)) & kSpread);
    };
    ForEachRowOfTwo(*this, x, y, *a, ax, ay, *b, bx, by, h, row);
}

bool CDIBDC::ClipToSources(int& x, int& y, int& w, int& h, CDIBDC* a, int& ax, int& ay, CDIBDC* b, int& bx, int& by) {
    // A cut at the left or top moves the rectangle and both source positions alike; b is held
    // to its own size too, so no row of it is read past its end.
    int px = x, py = y;
    // Applies the last shift of the rectangle to the source position that the clip did not know
    // about. If a clip moves x from -5 to 0, a bx of 10 becomes 15. px and py then advance, so no
    // shift is counted twice.
    const auto follow = [&](int& qx, int& qy) {
        qx += x - px;
        qy += y - py;
        px = x;
        py = y;
    };
    if (!ClipToImage(this, x, y, w, h, ax, ay, a)) return false;
    follow(bx, by);
    if (!ClipToImage(this, x, y, w, h, bx, by, b)) return false;
    follow(ax, ay);
    // Recorded before the cut to the drawable rectangle, so the noted area can be larger than the
    // painted one.
    if (m_flags & kRecordChanges) AddChangedRect(new CQMRect(x, y, w, h));
    if (!ClipToDrawable(x, y, w, h, ax, ay)) return false;
    follow(bx, by);
    return true;
}
