// Per-pixel colour arithmetic on the off-screen surface: offsets, added images and masks, tints,
// bevels and span fills.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "brevant/graphics/dibdc.h"
#include "brevant/graphics/pixel565.h"
#include "brevant/graphics/spanlist.h"
#include "brevant/graphics/tworows.h"

using pixel565::AddSaturated;
using pixel565::Join;
using pixel565::kSpread;
using pixel565::Spread;

namespace {

// Offsets of 8-bit amounts -255..255 turned into field steps, signs kept.
struct FieldOffsets {
    static FieldOffsets FromAmounts(int r, int g, int b) { return {Scale(r, 31), Scale(g, 63), Scale(b, 31)}; }
    // Scaling the magnitude makes both signs round toward zero alike: 20 gives 2 of 31 steps and
    // -20 gives -2. Small amounts vanish: up to 8 leaves red and blue unchanged, up to 4 leaves
    // green unchanged.
    static int Scale(int amount, int max) { return amount < 0 ? -(-amount * max / 255) : amount * max / 255; }

    std::uint16_t Apply(std::uint16_t p) const {
        const pixel565::Fields f = pixel565::Split(p);
        return pixel565::PackClamped(f.r + r, f.g + g, f.b + b);
    }
    // A run of pixels; a repeated pixel reuses the last result.
    void ApplyRun(std::uint16_t* p, int n) const {
        // No 16-bit pixel equals 0x10000, so the first pixel is always computed. last holds the
        // value read, not the one written, since the next pixel is compared before it is changed.
        std::uint32_t last = 0x10000;
        std::uint16_t result = 0;
        for (int i = 0; i < n; ++i) {
            if (p[i] != last) {
                last = p[i];
                result = Apply(p[i]);
            }
            p[i] = result;
        }
    }

    int r, g, b;
};

}  // namespace

// rect is in surface coordinates: neither the origin nor the clip area is applied, just the image
// bounds. A row whose address comes back null is left out.
void CDIBDC::AddColorRect(int r, int g, int b, CQMRect rect) {
    rect = rect.IntersectWith(CQMRect(0, 0, m_width, m_height));
    if (rect.width < 1 || rect.height < 1) return;
    const FieldOffsets offsets = FieldOffsets::FromAmounts(r, g, b);
    for (int y = rect.y; y < rect.y + rect.height; ++y)
        if (std::uint16_t* p = GetPixelAddress(rect.x, y)) offsets.ApplyRun(p, rect.width);
}

void CDIBDC::AddColorSpans(int r, int g, int b, const CSpanList* spans) {
    if (!spans) {
        AddColorRect(r, g, b, CQMRect(0, 0, m_width, m_height));
        return;
    }
    const FieldOffsets offsets = FieldOffsets::FromAmounts(r, g, b);
    for (int i = 0; i < spans->count; ++i) {
        // Runs are not clipped to the image, only kept within its buffer.
        const int x = std::max(spans->x[i], 0), y = spans->y[i];
        // The end is counted from the unclipped start, so a run at x -3 of length 10 keeps 7
        // pixels from column 0. A run wholly outside gives n below 1 and is skipped.
        const int n = std::min(spans->x[i] + spans->length[i], m_stride) - x;
        if (y < 0 || y >= m_height || n < 1) continue;
        if (std::uint16_t* p = GetPixelAddress(x, y)) offsets.ApplyRun(p, n);
    }
}

void CDIBDC::AddColorRoundRect(int r, int g, int b, int radius, CQMRect rect) {
    rect.Translate(m_origin.x, m_origin.y);
    // rect stays whole while x, y, w and h are clipped. The corners are measured from rect, so a
    // partly hidden rectangle keeps its arcs in place. sx and sy are there just to satisfy the
    // clip helpers.
    int x = rect.x, y = rect.y, w = rect.width, h = rect.height, sx = 0, sy = 0;
    if (!ClipToImage(this, x, y, w, h, sx, sy, nullptr) || !ClipToDrawable(x, y, w, h, sx, sy)) return;
    std::vector<CQMPoint> corner;
    if (radius >= 1) BuildQuarterCircle(corner, radius, true);
    // Negative amounts count as 0, so this method can lighten but not darken.
    const FieldOffsets offsets = FieldOffsets::FromAmounts(std::max(r, 0), std::max(g, 0), std::max(b, 0));
    for (int row = y; row < y + h; ++row) {
        const int j = row - rect.y;
        int d = 0;
        // Entry j of the one-per-row outline is the widest point of row j from the top, so radius
        // minus its x is that row's inset. Radius 4 gives insets 3, 1, 1, 0; the bottom rows read
        // the same list backwards.
        if (radius >= 1 && j < radius) d = radius - corner[std::min<std::size_t>(j, corner.size() - 1)].x;
        else if (radius >= 1 && j >= rect.height - radius)
            d = radius - corner[std::min<std::size_t>(std::max(0, rect.height - 1 - j), corner.size() - 1)].x;
        // Both ends are inclusive. The inset applies to the whole rectangle first and the visible
        // part cuts it afterwards.
        const int left = std::max(rect.x + d, x), right = std::min(rect.x + rect.width - 1 - d, x + w - 1);
        if (left <= right) offsets.ApplyRun(GetPixelAddress(left, row), right - left + 1);
    }
}

void CDIBDC::BltAdd(int x, int y, CDIBDC* source, int sx, int sy, int w, int h, bool saturate, int percent) {
    if (!source) return;
    x += m_origin.x;
    y += m_origin.y;
    if (!ClipToImage(this, x, y, w, h, sx, sy, source)) return;
    // Recorded before the cut to the drawable area, so the rectangle can be larger than what is
    // painted. AddChangedRect takes ownership of the new object.
    if (m_flags & 0x20000) AddChangedRect(new CQMRect(x, y, w, h));
    if (!ClipToDrawable(x, y, w, h, sx, sy)) return;
    // The weight is in sixteenths: 50 percent gives 8, so a source field of 20 adds 10. Below 7
    // percent the weight is 0.
    const auto k = static_cast<std::uint32_t>(percent * 16 / 100);
    for (int i = 0; i < h; ++i) {
        std::uint16_t* d = GetPixelAddress(x, y + i);
        const std::uint16_t* s = source->GetPixelAddress(sx, sy + i);
        if (!d || !s) return;
        for (int c = 0; c < w; ++c) {
            // Under 100 percent the sum saturates whatever the saturate argument says.
            if (percent < 100)
                d[c] = AddSaturated(Join((Spread(s[c]) * k >> 4) & kSpread), d[c]);
            else if (saturate)
                d[c] = AddSaturated(s[c], d[c]);
            else  // each field wraps within itself
                d[c] = Join((Spread(s[c]) + Spread(d[c])) & kSpread);
        }
    }
}

void CDIBDC::BltAddCrossFade(int x, int y, CDIBDC* a, CDIBDC* b, int ax, int ay, int bx, int by, int w, int h,
                             int percent) {
    if (!a || !b) return;
    x += m_origin.x;
    y += m_origin.y;
    if (!ClipToSources(x, y, w, h, a, ax, ay, b, bx, by)) return;
    // Weights are in 32nds and add up to 32, which needs percent within 0..100. At 25 percent a
    // weighs 8 and b 24: fields 16 and 8 mix to (128 + 192) / 32 = 10, which is then added to the
    // destination.
    const auto k = static_cast<std::uint64_t>(percent * 32 / 100);
    const auto row = [&](std::uint16_t* d, const std::uint16_t* pa, const std::uint16_t* pb, int) {
        for (int c = 0; c < w; ++c) {
            // Weights of up to 32 need six spare bits above green: 64-bit products.
            const std::uint64_t mix = (Spread(pa[c]) * k + Spread(pb[c]) * (32 - k)) >> 5;
            d[c] = AddSaturated(Join(static_cast<std::uint32_t>(mix) & kSpread), d[c]);
        }
    };
    ForEachRowOfTwo(*this, x, y, *a, ax, ay, *b, bx, by, h, row);
}

void CDIBDC::AddMask(int x, int y, const std::uint8_t* mask, int w, int h) {
    if (!mask) return;
    // Clipping shrinks w, but the mask's rows keep their full length, so the row step is saved
    // first.
    const int pitch = w;
    x += m_origin.x;
    y += m_origin.y;
    int sx = 0, sy = 0;
    if (!ClipToImage(this, x, y, w, h, sx, sy, nullptr)) return;
    for (int i = 0; i < h; ++i) {
        std::uint16_t* d = GetPixelAddress(x, y + i);
        if (!d) return;
        // sx and sy started at 0, so they now hold the columns and rows cut off at the left and
        // top.
        const std::uint8_t* m = mask + static_cast<std::ptrdiff_t>(i + sy) * pitch + sx;
        for (int c = 0; c < w; ++c) {
            const pixel565::Fields f = pixel565::Split(d[c]);
            d[c] = pixel565::PackClamped(f.r + m[c] / 2, f.g + m[c], f.b + m[c]);
        }
    }
}

void CDIBDC::TintToColor(COLORREF colour) {
    const int rc = GetRValue(colour) * 31 / 255, gc = GetGValue(colour) * 63 / 255, bc = GetBValue(colour) * 31 / 255;
    std::uint16_t* p = LockBits();
    if (!p) return;
    // The size is read after LockBits, which may change m_stride. Padding pixels are tinted too.
    for (std::size_t i = 0, n = static_cast<std::size_t>(m_stride) * m_height; i < n; ++i) {
        const pixel565::Fields f = pixel565::Split(p[i]);
        const int s = f.r + (f.g >> 1) + f.b;  // brightness 0..93
        // Brightness 93 yields the colour itself and 0 yields black. With fields 31, 31, 0 a pixel
        // of brightness 46 becomes 15, 15, 0.
        p[i] = pixel565::Pack(s * rc / 93, s * gc / 93, s * bc / 93);
    }
}

// Levels below 5 change nothing and 5 to 8 lower green alone, because the amounts are scaled down
// to field steps.
void CDIBDC::Darken(int level) { AddColorRect(-level, -level, -level, CQMRect(0, 0, m_width, m_height)); }

void CDIBDC::DrawBevelEdge() {
    // These are field steps, not 8-bit amounts: about a third of each field's range.
    const FieldOffsets light{10, 21, 10};
    const auto lighten = [&](int x, int y) {
        std::uint16_t* p = GetPixelAddress(x, y);
        if (p) *p = light.Apply(*p);
    };
    const auto halve = [&](int x, int y) {
        std::uint16_t* p = GetPixelAddress(x, y);
        // The mask clears the lowest bits of red and green, which the shift would otherwise push
        // into the top of the next field. 0xFFFF becomes 0x7BEF.
        if (p) *p = static_cast<std::uint16_t>((*p & 0xF7DF) >> 1);
    };
    for (int y = 0; y < m_height; ++y) {
        lighten(0, y);
        halve(m_width - 1, y);
    }
    // The corner pixels were already changed by the column loop and are changed again here, so the
    // bottom right one ends at about a quarter.
    for (int x = 0; x < m_width; ++x) {
        lighten(x, 0);
        halve(x, m_height - 1);
    }
}

void CDIBDC::FillSpansAt(COLORREF colour, int dx, int dy, const CSpanList& spans) {
    const std::uint16_t v = ToRGB565(colour);
    for (int i = 0; i < spans.count; ++i) {
        int x = spans.x[i] + m_origin.x + dx;
        const int y = spans.y[i] + m_origin.y + dy;
        int n = spans.length[i];
        if (y < 0 || y >= m_height) continue;
        if (x < 0) {
            n += x;
            x = 0;
        }
        // The limit is the picture width, not the stride, so padding stays untouched. A run
        // starting beyond the right edge gets a count below 1.
        n = std::min(n, m_width - x);
        if (n > 0) Fill16(v, GetPixelAddress(x, y), n);
    }
}

void CDIBDC::Clear(std::uint16_t colour565) {
    std::uint16_t* p = LockBits();
    if (!p) return;
    const std::size_t n = static_cast<std::size_t>(m_stride) * m_height;
    // memset repeats a single byte, so it serves only colours whose two bytes match, such as
    // 0x0000 or 0xFFFF.
    if ((colour565 >> 8) == (colour565 & 0xFF))
        std::memset(p, colour565 & 0xFF, n * 2);
    else
        std::fill_n(p, n, colour565);
}

void CDIBDC::DrawImageBlend(CDIBDC* image, int x, int y, int percent) {
    // The source position comes first in this call, and the width passed is the padded row length.
    if (image) BltBlend(image, 0, 0, x, y, image->m_stride, image->m_height, percent);
}
