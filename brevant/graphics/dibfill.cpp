// The fills, lines and gradients of the off-screen surface.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "brevant/graphics/colormap.h"
#include "brevant/graphics/dibdc.h"
#include "brevant/graphics/dithercolumns.h"
#include "brevant/graphics/rowblend.h"
#include "common/qmassert.h"

namespace {

// Pixel p blended toward colour k: red and blue with a32 of 32, green with aGreen of 1 << greenBits.
std::uint16_t Blend565(std::uint32_t p, std::uint32_t k, std::uint32_t a32, std::uint32_t aGreen, int greenBits) {
    // Red and blue share one multiplication: blue grows from bits 0-4 to at most bits 0-9 and so
    // stays below red, which starts at bit 11. With a32 = 16 a blue of 31 blended toward 0 gives
    // 31 * 16 >> 5 = 15. a32 must not exceed 32, or the unsigned 32 - a32 wraps.
    const std::uint32_t redBlue = (((p & 0xF81F) * (32 - a32) + (k & 0xF81F) * a32) >> 5) & 0xF81F;
    const std::uint32_t green =
        (((p & 0x07E0) * ((1u << greenBits) - aGreen) + (k & 0x07E0) * aGreen) >> greenBits) & 0x07E0;
    return static_cast<std::uint16_t>(redBlue | green);
}

}  // namespace

// Adds the origin itself, so callers pass coordinates without it. A surface fills itself;
// otherwise the pixels are written in memory.
void CDIBDC::FillRect(COLORREF colour, int x, int y, int w, int h) {
    x += m_origin.x;
    y += m_origin.y;
    int sx = 0, sy = 0;
    if (!ClipToDrawable(x, y, w, h, sx, sy)) return;
    // A value whose two bytes are equal, such as 0x0000 or 0xFFFF, can be set with memset below;
    // others need the 16-bit fill.
    const std::uint16_t v = ToRGB565(colour);
    if (m_pSurface) {
        ReleaseDCAndUnlock();
        const platform::Rect dst{x, y, std::min(x + w, m_width), std::min(y + h, m_height)};
        if (platform::DisplayResult r = m_pSurface->Fill(&dst, v); r != platform::DisplayResult::Ok)
            TraceFailure(u"DIBDC ERROR Line = %d RES = %08X", __LINE__, r);
        return;
    }
    std::uint16_t* const first = GetPixelAddress(x, y);
    if (!first || h <= 0) return;
    // The first row is filled and copied into the others whole, as a pixel loop over a whole
    // screen is much of a paint.
    if ((v & 0xFF) == (v >> 8))
        std::memset(first, v & 0xFF, static_cast<std::size_t>(w) * 2);
    else
        Fill16(v, first, w);
    // row is advanced before each copy, so the copies land in rows 1 to h - 1; m_stride counts
    // pixels, not bytes.
    std::uint16_t* row = first;
    for (int i = 1; i < h; ++i) std::memcpy(row += m_stride, first, static_cast<std::size_t>(w) * 2);
}

void CDIBDC::FillRectList(COLORREF colour, const CRectList& list) {
    for (int i = 0; i < list.count; ++i) FillRect(colour, list.x[i], list.y[i], list.width[i], list.height[i]);
}

// Slanted lines go to the base class with the origin not yet added. Upright and level ones are
// drawn here with both end points included, and a single point counts as upright.
void CDIBDC::DrawLine(COLORREF colour, int x1, int y1, int x2, int y2, int width) {
    if (x1 != x2 && y1 != y2) {
        CQMDC::DrawLine(colour, x1, y1, x2, y2, width);
        return;
    }
    // FillRect adds the origin, so this case comes before the additions below. An upright line at
    // x = 10 covers columns 9 to 11 with width 3 and 8 to 11 with width 4.
    if (width != 1) {
        if (x1 == x2)
            FillRect(colour, x1 - width / 2, std::min(y1, y2), width, std::abs(y2 - y1) + 1);
        else
            FillRect(colour, std::min(x1, x2), y1 - width / 2, std::abs(x2 - x1) + 1, width);
        return;
    }
    x1 += m_origin.x;
    x2 += m_origin.x;
    y1 += m_origin.y;
    y2 += m_origin.y;
    const CQMRect r = GetDrawableRect();
    const std::uint16_t v = ToRGB565(colour);
    if (x1 == x2) {
        if (x1 < r.x || x1 > r.Right()) return;
        const int last = std::min(std::max(y1, y2), r.Bottom());
        // Both ends are clamped to the drawable area, so a line wholly above or below it starts
        // past last and paints nothing.
        for (int y = std::max(std::min(y1, y2), r.y); y <= last; ++y) {
            std::uint16_t* p = GetPixelAddress(x1, y);
            if (!p) return;
            *p = v;
        }
        return;
    }
    if (y1 < r.y || y1 > r.Bottom()) return;
    const int first = std::max(std::min(x1, x2), r.x);
    const int last = std::min(std::max(x1, x2), r.Right());
    // A line from 0 to 5 against an area starting at 10 gives first = 10 and last = 5; std::fill
    // must not get such a reversed range.
    if (first > last) return;
    if (std::uint16_t* p = GetPixelAddress(first, y1)) std::fill(p, p + (last - first + 1), v);
}

void CDIBDC::DrawColorMap(CColorMap* map, int x, int y, int sx, int sy, int w, int h, int opacity) {
    if (!map) return;
    if (map->IsSolid()) {
        FillRect(map->colour0, x, y, w, h);
        return;
    }
    x += m_origin.x;
    y += m_origin.y;
    if (!ClipToDrawable(x, y, w, h, sx, sy)) return;
    // A negative source offset means the map starts inside the target: sx = -3 with x = 10 and w =
    // 20 becomes x = 13, w = 17 and sx = 0.
    if (sx < 0) {
        x -= sx;
        w += sx;
        sx = 0;
    }
    if (sy < 0) {
        y -= sy;
        h += sy;
        sy = 0;
    }
    if (w < 1 || h < 1) return;
    if (std::uint16_t* dest = GetPixelAddress(x, y)) map->Render(dest, sx, sy, w, h, m_stride, opacity);
}

// Replaces each pixel by blend(pixel). There is no clipping here: r must be in image coordinates
// and already cut to the image.
template <class Blend>
void CDIBDC::ForEachPixel(const CQMRect& r, Blend blend) {
    for (int row = r.y; row < r.y + r.height; ++row) {
        std::uint16_t* p = GetPixelAddress(r.x, row);
        if (!p) return;
        for (int i = 0; i < r.width; ++i) p[i] = blend(p[i]);
    }
}

void CDIBDC::FillRectAlpha(CQMRect rect, std::uint16_t colour565, int opacity) {
    rect.Translate(m_origin.x, m_origin.y);
    rect = rect.IntersectWith(GetDrawableRect());
    int sx = 0, sy = 0;
    if (!ClipToImage(this, rect.x, rect.y, rect.width, rect.height, sx, sy, nullptr)) return;
    if (opacity >= 255) {
        for (int row = rect.y; row < rect.y + rect.height; ++row)
            if (std::uint16_t* p = GetPixelAddress(rect.x, row)) Fill16(colour565, p, rect.width);
        return;
    }
    // Opacity 0 to 255 becomes 0 to 32 for red and blue and 0 to 64 for green, rounded down: 128
    // gives 16 and 32. Negative opacity counts as 0.
    const int a32 = std::max(opacity, 0) * 32 / 255;
    const int a64 = std::max(opacity, 0) * 64 / 255;
    for (int row = rect.y; row < rect.y + rect.height; ++row) {
        std::uint16_t* p = GetPixelAddress(rect.x, row);
        if (!p) return;
        // Darkening weighs green with 32 levels as well.
        if (colour565 == 0)
            rowblend::Toward(p, rect.width, 0, a32, a32, 5);
        else
            rowblend::Toward(p, rect.width, colour565, a32, a64, 6);
    }
}

void CDIBDC::FillRectAlphaRamp(CQMRect rect, std::uint16_t colour565, int opacityLeft, int opacityRight) {
    rect.Translate(m_origin.x, m_origin.y);
    int sx = 0, sy = 0;
    if (!ClipToImage(this, rect.x, rect.y, rect.width, rect.height, sx, sy, nullptr)) return;
    for (int i = 0; i < rect.width; ++i) {
        // The ramp stops one step short of opacityRight: 0 to 255 over 4 columns gives 0, 63, 127
        // and 191. The width cannot be zero inside the loop, so the division holds.
        const int o = opacityLeft + i * (opacityRight - opacityLeft) / rect.width;
        const std::uint32_t a32 = std::max(o, 0) * 32 / 255;
        const std::uint32_t a64 = std::max(o, 0) * 64 / 255;
        ForEachPixel({rect.x + i, rect.y, 1, rect.height},
                     [&](std::uint16_t p) { return Blend565(p, colour565, a32, a64, 6); });
    }
}

void CDIBDC::FillGradient(CQMRect rect, COLORREF colourA, COLORREF colourB, int direction, CGradientSource* source) {
    if (direction < 0 || direction > 3) return;
    int sx = 0, sy = 0;
    if (!ClipToImage(this, rect.x, rect.y, rect.width, rect.height, sx, sy, nullptr)) return;
    const bool rows = direction < 2;
    // Directions 0 and 1 run down the rows, 2 and 3 across the columns; the even ones start from
    // colourB, the odd ones from colourA.
    const COLORREF start = direction % 2 == 0 ? colourB : colourA;
    const COLORREF end = direction % 2 == 0 ? colourA : colourB;
    const int n = rows ? rect.height : rect.width;
    // Line n itself would be the end colour, so the last line falls just short: 0 to 255 over 5
    // lines gives 0, 51, 102, 153 and 204.
    auto channel = [n](int s, int e, int i) { return s + (e - s) * i / n; };
    CDitherPattern dither;
    std::vector<COLORREF> columns(rows ? 0 : static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const COLORREF colour =
            source ? source->GetLineColor(i)
                   : RGB(channel(GetRValue(start), GetRValue(end), i), channel(GetGValue(start), GetGValue(end), i),
                         channel(GetBValue(start), GetBValue(end), i));
        // A row has one colour and can be dithered at once. In a column gradient every row needs
        // all the colours, so they are gathered first and written together after the loop.
        if (!rows) {
            columns[static_cast<std::size_t>(i)] = colour;
            continue;
        }
        dither.Build(GetRValue(colour), GetGValue(colour), GetBValue(colour));
        if (std::uint16_t* p = GetPixelAddress(rect.x, rect.y + i)) dither.WriteRun(p, rect.width, 0);
    }
    if (std::uint16_t* top = GetPixelAddress(rect.x, rect.y); top && !rows)
        dithercolumns::Fill(top, m_stride, rect.width, rect.height, columns.data());
}

// Runs over the whole buffer as one block, row padding included, and changes exact matches only.
void CDIBDC::ReplaceColor(std::uint16_t oldColour, std::uint16_t newColour) {
    std::uint16_t* p = GetPixelAddress(0, 0);
    if (!p) return;
    std::replace(p, p + static_cast<std::size_t>(m_stride) * m_height, oldColour, newColour);
}

void CDIBDC::FlipVertical(CQMRect rect) {
    int sx = 0, sy = 0;
    if (!ClipToImage(this, rect.x, rect.y, rect.width, rect.height, sx, sy, nullptr)) return;
    std::vector<std::uint16_t> buffer(static_cast<std::size_t>(rect.width));
    const std::size_t bytes = buffer.size() * 2;
    // Swaps rows in pairs from the outside inwards. With 5 rows, 0 and 4 then 1 and 3 change
    // places, and the middle row stays.
    for (int i = 0; i < rect.height / 2; ++i) {
        std::uint16_t* top = GetPixelAddress(rect.x, rect.y + i);
        std::uint16_t* bottom = GetPixelAddress(rect.x, rect.y + rect.height - 1 - i);
        if (!top || !bottom) return;
        std::memcpy(buffer.data(), top, bytes);
        std::memcpy(top, bottom, bytes);
        std::memcpy(bottom, buffer.data(), bytes);
    }
}
