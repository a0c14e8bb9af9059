// Turning a shape's cells into pixels: painted in a colour or a gradient, used as light only, or
// as the mask of the glass highlight.
#include <algorithm>
#include <cstdlib>

#include "brevant/graphics/colormap.h"
#include "brevant/graphics/drawmetrics.h"
#include "brevant/graphics/mathtables.h"
#include "brevant/graphics/pixel565.h"
#include "brevant/graphics/shadedib.h"

namespace {

using pixel565::Fields;
using pixel565::Split;

// The base colour's lit values, one per light level; the panel paints on one thread.
std::uint16_t g_lightTable[256];
COLORREF g_lightTableColour = 0;
// Black is a legal base colour and equals the initial g_lightTableColour, so a separate flag has
// to tell a table built for black from one never built.
bool g_bLightTableMade = false;

constexpr int Coverage(std::uint16_t cell) { return cell & 0xFF; }
constexpr int Light(std::uint16_t cell) { return cell >> 8; }

// a / 8 more red and blue and a / 4 more green, each capped.
std::uint16_t Brighten(std::uint16_t p, int a) {
    const Fields f = Split(p);
    // At the highest cell light, 255, a is 127, which adds 15 to red and blue and 31 to green, so
    // black becomes a mid grey and not white.
    return pixel565::Pack(std::min(f.r + a / 8, 31), std::min(f.g + a / 4, 63), std::min(f.b + a / 8, 31));
}

// Level 128 is neutral; darkening takes green down in its field position, so it loses a / 4
// rounded up.
std::uint16_t LightPixel(std::uint16_t p, int level) {
    if (level >= 128) return Brighten(p, level - 128);
    const int a = 128 - level;
    const Fields f = Split(p);
    // Green is reduced while still shifted left by 5, and the mask then drops the borrowed low
    // bits. At level 127, a is 1 and green loses one step while red and blue lose none; at level
    // 124 it is also exactly one step. The clamp must come before the mask, or a negative value
    // would leave stray bits in the green field.
    const int green = std::max((f.g << 5) - 8 * a, 0) & 0x07E0;
    return static_cast<std::uint16_t>(std::max(f.r - a / 8, 0) << 11 | green | std::max(f.b - a / 8, 0));
}

// On an alpha image darkening scales the colour instead.
std::uint16_t LightPixelScaled(std::uint16_t p, int level) {
    if (level >= 128) return Brighten(p, level - 128);
    const Fields f = Split(p);
    // Scaling keeps the ratio between the channels and cannot go below zero, so no clamp is
    // needed: level 64 halves each channel and level 0 gives black.
    return pixel565::Pack(f.r * level / 128, f.g * level / 128, f.b * level / 128);
}

// The light added by the glass highlight to a cell of coverage k.
void AddHighlight(std::uint16_t* p, int coverage, int v) {
    if (coverage == 0) return;
    *p = Brighten(*p, coverage < 16 ? coverage * v / 16 : v);
}

// w x h cells from (sx, sy) of the shape over target pixels from (tx, ty), clipped to both;
// visit(cell, pixel, alpha byte or null) for every cell with coverage.
template <class Visit>
void ForEachCoveredCell(CShadeDIB& shape, CDIBDC* target, int tx, int ty, int sx, int sy, int w, int h, Visit visit) {
    // The position and size are by-value parameters, so clipping changes only these local copies.
    // The loops below rely on the clipped values to stay inside both images.
    if (!target || !CDIBDC::ClipToImage(target, tx, ty, w, h, sx, sy, &shape)) return;
    // The alpha pointer also tells the visitor how to paint: null means blend into the pixel at
    // once, otherwise store the colour and keep edge coverage in the alpha byte.
    const bool alpha = target->GetAlphaDIB() != nullptr;
    for (int j = 0; j < h; ++j) {
        const std::uint16_t* cells = shape.GetPixelAddress(sx, sy + j);
        std::uint16_t* pixels = target->GetPixelAddress(tx, ty + j);
        std::uint8_t* alphas = alpha ? target->GetAlphaAddress(tx, ty + j) : nullptr;
        if (!cells || !pixels) return;
        // The visitor receives the absolute target row, but a column counted from the clipped left
        // edge.
        for (int i = 0; i < w; ++i)
            if (Coverage(cells[i]) != 0) visit(ty + j, i, cells[i], pixels + i, alphas ? alphas + i : nullptr);
    }
}

// Direct shading: the existing pixel lit by the level, pulled toward neutral by the weight.
template <class Shade>
void LightExisting(const Shade& shade, std::uint16_t* pixel) {
    if (shade.kind == Shade::kNothing) return;
    // Entry 128 is the base colour unchanged, so SetShadeColor must have run before a plain sample
    // is drawn.
    if (shade.kind == Shade::kPlain) {
        *pixel = g_lightTable[128];
        return;
    }
    // The weight shrinks the distance from neutral, and 0x800 is 128 * 16, which puts neutral back
    // and keeps the sum positive before the shift. Level 192 with k 8 gives (64 * 8 + 2048) >> 4 =
    // 160, half the original lightening.
    const int level = shade.k == 16 ? shade.level : ((shade.level - 128) * shade.k + 0x800) >> 4;
    *pixel = LightPixel(*pixel, level);
}

// Direct shading: the colour lit by the level, blended over the existing pixel by the weight.
template <class Shade>
void PaintLit(const Shade& shade, std::uint16_t colour, std::uint16_t* pixel) {
    if (shade.kind == Shade::kNothing) return;
    if (shade.kind == Shade::kPlain) {
        *pixel = colour;
        return;
    }
    // Here the weight mixes two colours, unlike LightExisting, where it weakens the light level.
    // The full level is applied first and the result is then blended with what lies below.
    const std::uint16_t lit = LightPixel(colour, shade.level);
    *pixel = shade.k == 16 ? lit : pixel565::Blend16(lit, *pixel, shade.k);
}

ColorRampSegment Ramp(COLORREF top, COLORREF bottom) {
    // The values are matched by position: red, green and blue of the top colour, then the same for
    // the bottom.
    return {GetRValue(top), GetGValue(top), GetBValue(top), GetRValue(bottom), GetGValue(bottom), GetBValue(bottom), 0};
}

}  // namespace

// The table is shared by all shapes, and the last colour set wins. Anything that reads
// g_lightTable, including PaintCells and the base-colour pixel shaders, depends on this having
// been called with the right colour first.
void CShadeDIB::SetShadeColor(COLORREF colour) {
    // Repeated painting in one colour skips the 256 conversions.
    if (g_bLightTableMade && colour == g_lightTableColour) return;
    const std::uint16_t base = ToRGB565(colour);
    for (int i = 0; i < 256; ++i) g_lightTable[i] = LightPixel(base, i);
    g_lightTableColour = colour;
    g_bLightTableMade = true;
}

// The result is built from the pixel already there; the base colour matters only for a plain
// sample.
void CShadeDIB::ShadePixelLit(const CShadeSample& s, std::uint16_t* p) { LightExisting(ShadeDirect(s, true, 1679), p); }

void CShadeDIB::ShadePixelFlat(const CShadeSample& s, std::uint16_t* p) { LightExisting(ShadeDirect(s, false, 1679), p); }

void CShadeDIB::PaintPixelLit(const CShadeSample& s, std::uint16_t* p) {
    PaintLit(ShadeDirect(s, true, 1942), g_lightTable[128], p);
}

void CShadeDIB::PaintPixelFlat(const CShadeSample& s, std::uint16_t* p) {
    PaintLit(ShadeDirect(s, false, 1942), g_lightTable[128], p);
}

// The colour comes from the sample, so this pair does not depend on the light table, and colour1
// is not read.
void CShadeDIB::PaintRecordColorLit(const CShadeSample& s, std::uint16_t* p) {
    PaintLit(ShadeDirect(s, true, 2204), s.colour0, p);
}

void CShadeDIB::PaintRecordColorFlat(const CShadeSample& s, std::uint16_t* p) {
    PaintLit(ShadeDirect(s, false, 2204), s.colour0, p);
}

void CShadeDIB::PaintShape(CDIBDC* target, int x, int y, COLORREF colour) {
    if (!target) return;
    // This must precede PaintCells, which takes covered cells from the table but flat and edge
    // cells from the colour passed to it. Both have to describe the same colour.
    SetShadeColor(colour);
    const std::uint16_t p = ToRGB565(colour);
    if (!(m_options & kKeepAreas)) {
        PaintCells(target, x, y, 0, 0, m_width, m_height, p);
        return;
    }
    // With area lists kept, solid rectangles are filled in one go and only the shaded ones are
    // walked cell by cell.
    for (int i = 0; i < m_solidArea.count; ++i) {
        CQMRect r = m_solidArea.RectAtIndex(i).Translate(x, y);
        target->FillRect(colour, r);
        if (target->GetAlphaDIB()) target->FillAlphaRect(r.IntersectWith({0, 0, target->m_width, target->m_height}), 255);
    }
    for (int i = 0; i < m_shadedArea.count; ++i) {
        const CQMRect r = m_shadedArea.RectAtIndex(i);
        PaintCells(target, x + r.x, y + r.y, r.x, r.y, r.width, r.height, p);
    }
}

void CShadeDIB::PaintCells(CDIBDC* target, int tx, int ty, int sx, int sy, int w, int h, std::uint16_t p) {
    ForEachCoveredCell(*this, target, tx, ty, sx, sy, w, h,
                       [p](int, int, std::uint16_t cell, std::uint16_t* pixel, std::uint8_t* alpha) {
                           const int coverage = Coverage(cell), light = Light(cell);
                           // With an alpha channel an edge pixel gets the unblended lit colour and
                           // its coverage as alpha, replacing the old alpha: coverage 8 gives 128
                           // and 15 gives 240. Light 0 means flat paint, so such a cell is opaque
                           // whatever its coverage.
                           if (alpha) {
                               *pixel = light == 0 ? p : g_lightTable[light];
                               *alpha = light != 0 && coverage < 16 ? static_cast<std::uint8_t>(coverage * 16) : 255;
                           } else if (light == 0) {
                               *pixel = p;
                           } else if (coverage >= 16) {
                               *pixel = g_lightTable[light];
                           } else {
                               *pixel = pixel565::Blend16(LightPixel(p, light), *pixel, coverage);
                           }
                       });
}

void CShadeDIB::PaintShapeGradient(CDIBDC* target, int x, int y, COLORREF top, COLORREF bottom, int flags) {
    if (!target) return;
    const ColorRampSegment ramp = Ramp(top, bottom);
    if (!(m_options & kKeepAreas)) {
        PaintCellsGradient(target, x, y, 0, 0, m_width, m_height, ramp, flags);
        return;
    }
    for (int i = 0; i < m_solidArea.count; ++i) {
        CQMRect r = m_solidArea.RectAtIndex(i).Translate(x, y);
        // Clipping comes before the colours are looked up, so the rows handed to the ramp stay
        // between 0 and the target height.
        r = r.IntersectWith({0, 0, target->m_width, target->m_height});
        if (r.IsEmpty()) continue;
        if (target->GetAlphaDIB()) target->FillAlphaRect(r, 255);
        // The ramp spans the target's height, not the shape's. In a target of 100 rows, a
        // rectangle from row 20 to 60 takes the colours at 20/100 and 60/100, and so continues the
        // gradient of the shaded cells beside it.
        target->FillGradient(r, GetRampColor(ramp, r.y, target->m_height), GetRampColor(ramp, r.Bottom(), target->m_height),
                             1, nullptr);
    }
    for (int i = 0; i < m_shadedArea.count; ++i) {
        const CQMRect r = m_shadedArea.RectAtIndex(i);
        PaintCellsGradient(target, x + r.x, y + r.y, r.x, r.y, r.width, r.height, ramp, flags);
    }
}

void CShadeDIB::PaintCellsGradient(CDIBDC* target, int tx, int ty, int sx, int sy, int w, int h,
                                   const ColorRampSegment& gradient, int flags) {
    if (!target) return;
    const int rows = target->m_height;
    // No clipped row is -1, so the first covered cell always builds a pattern. Cells arrive row by
    // row, so the pattern is then rebuilt only when the row changes.
    int patternRow = -1;
    CDitherPattern pattern;
    ForEachCoveredCell(*this, target, tx, ty, sx, sy, w, h,
                       [&](int row, int i, std::uint16_t cell, std::uint16_t* pixel, std::uint8_t* alpha) {
                           if (row != patternRow) {
                               pattern = CDitherPattern(GetRampColor(gradient, row, rows));
                               patternRow = row;
                           }
                           const std::uint16_t d = pattern.count > 0 ? pattern.pattern[i % pattern.count] : 0;
                           const int coverage = Coverage(cell), light = Light(cell);
                           const bool edge = light != 0 && coverage < 16;
                           // Leaving here keeps both the pixel and its alpha byte as they were.
                           if (edge && (flags & 2)) return;
                           if (!alpha) {
                               if (light == 0) *pixel = d;
                               else if (!edge) *pixel = LightPixel(d, light);
                               else *pixel = pixel565::Blend16(LightPixel(d, light), *pixel, coverage);
                               return;
                           }
                           const std::uint16_t lit = light == 0 ? d : LightPixelScaled(d, light);
                           // An edge cell over an empty pixel stores its coverage as alpha, 8
                           // becoming 127. Over a pixel that already has alpha, the new colour
                           // fills the share left open and the pixel becomes opaque: alpha 127
                           // counts as 7 sixteenths, so the new colour gets 9. An existing alpha
                           // of 255 leaves it no share.
                           if (!edge) {
                               *pixel = lit;
                               *alpha = 255;
                           } else if (*alpha == 0) {
                               *pixel = lit;
                               *alpha = static_cast<std::uint8_t>(coverage * 255 >> 4);
                           } else {
                               *pixel = pixel565::Blend16(lit, *pixel, 16 - *alpha * 16 / 255);
                               *alpha = 255;
                           }
                       });
}

void CShadeDIB::ApplyLighting(CDIBDC* target, int x, int y) {
    if (!(m_options & kKeepAreas)) {
        ApplyLightingRect(target, x, y, 0, 0, m_width, m_height);
        return;
    }
    // Solid rectangles are not visited; a kSolid cell has light 0, which ApplyLightingRect passes
    // over anyway.
    for (int i = 0; i < m_shadedArea.count; ++i) {
        const CQMRect r = m_shadedArea.RectAtIndex(i);
        ApplyLightingRect(target, x + r.x, y + r.y, r.x, r.y, r.width, r.height);
    }
}

void CShadeDIB::ApplyLightingRect(CDIBDC* target, int tx, int ty, int sx, int sy, int w, int h) {
    ForEachCoveredCell(*this, target, tx, ty, sx, sy, w, h,
                       [](int, int, std::uint16_t cell, std::uint16_t* pixel, std::uint8_t* alpha) {
                           const int light = Light(cell);
                           if (light == 0) return;
                           // Without alpha the level applies in full, even on edge cells. With
                           // alpha the pixel becomes black or white and its alpha the strength of
                           // the light scaled by coverage: coverage 8 with light 192 gives 8 * 64
                           // >> 4 = 32. As light 0 is already excluded, the strength stays at or
                           // below 127.
                           if (!alpha) {
                               *pixel = LightPixel(*pixel, light);
                               return;
                           }
                           // A light overlay for later compositing.
                           *pixel = light <= 128 ? 0 : 0xFFFF;
                           *alpha = static_cast<std::uint8_t>(std::min(Coverage(cell), 16) * std::abs(light - 128) >> 4);
                       });
}

void CShadeDIB::ApplyCurvedLight(CDIBDC* target, int x, int y) {
    if (!target || !g_pDrawMetrics) return;
    const int bandHeight = g_pDrawMetrics->shadowBlur, start = g_pDrawMetrics->shadowStrength;
    const int end = g_pDrawMetrics->shadowPercent * start / 100, glow = g_pDrawMetrics->shadowSecondStrength;
    int tx = x, ty = y, w = m_width, h = m_height, sx = 0, sy = 0;
    if (!ClipToImage(target, tx, ty, w, h, sx, sy, this)) return;
    // The first part of the highlight reaches no lower than half the target's height.
    const int rows = std::min(m_height, target->m_height / 2);
    auto covered = [&](int r) {
        const std::uint16_t* cells = Cell(sx, sy + r);
        return r < h && cells && std::any_of(cells, cells + w, [](std::uint16_t c) { return Coverage(c) != 0; });
    };
    int top = 0;
    while (top < rows && !covered(top)) ++top;
    // The band is the rounded lower end of the highlight, and it may not reach above the first
    // covered row. With 40 rows, the first covered one at 4 and a band height of 10, rows 0 to 29
    // are plain and 30 to 39 form the band. If no row is covered, the band is empty.
    const int band = std::max(0, std::min(rows - top, bandHeight)), plain = rows - band;
    // Brightness runs linearly from start towards end: from 80 to 40 over 40 rows, row 10 gets 70.
    // With zero rows neither loop below runs, so the division is never reached.
    auto brightness = [&](int r) { return start + (end - start) * r / rows; };
    auto lightRow = [&](int r, int v) {
        ForEachCoveredCell(*this, target, tx, ty + r, sx, sy + r, w, 1,
                           [v](int, int, std::uint16_t cell, std::uint16_t* pixel, std::uint8_t*) {
                               AddHighlight(pixel, Coverage(cell), v);
                           });
    };
    for (int r = 0; r < std::min(plain, h); ++r) lightRow(r, brightness(r));
    for (int i = 0; i < band && plain + i < h; ++i) {
        const int r = plain + i;
        // The last band row is halved to soften the lower edge.
        const int v = i == band - 1 ? brightness(r) / 2 : brightness(r);
        const std::uint16_t* cells = Cell(sx, sy + r);
        for (int c = 0; cells && c < w;) {
            if (Coverage(cells[c]) == 0) {
                ++c;
                continue;
            }
            int runEnd = c;
            while (runEnd < w && Coverage(cells[runEnd]) != 0) ++runEnd;
            // The run is widened by one cell on each side so that sampling fades out towards its
            // ends. Covered cells 5 to 9 are passed as start 4 and length 7. The extra cell may
            // lie outside the image, which HighlightRun treats as coverage 0.
            HighlightRun(target, tx - sx, ty + r, sy + r, sx + c - 1, runEnd - c + 2, v, i, band);
            c = runEnd;
        }
    }
    if (glow <= 0) return;
    const int half = target->m_height / 2;
    // The second glow covers the target's lower half, rising from 0 at the middle: with half 50
    // and glow 20, r 25 gives 10. The row test is needed because lightRow takes offsets from the
    // clipped top.
    for (int r = 0; r < half; ++r) {
        const int targetRow = half + r;
        if (targetRow >= ty && targetRow < ty + h) lightRow(targetRow - ty, glow * r / half);
    }
}

// The run of n cells from shape column x0 of a shape row, drawn narrowed from both ends so that
// the band's lower edge is rounded; each lit pixel samples the coverage along the whole run.
// Shape column c lands on target column dx + c.
void CShadeDIB::HighlightRun(CDIBDC* target, int dx, int targetRow, int shapeRow, int x0, int n, int v, int i, int band) {
    // The inset q is in sixteenths of a pixel and follows a circle of radius band: with band 10
    // and i 6 the root of 64 is 8, an inset of 2 pixels. The cap of 8 * n stops the two ends from
    // crossing; a run of 6 may then shrink to nothing and is dropped below.
    const int q = std::min(16 * band - ISqrt256(band * band - i * i), 8 * n);
    const int cut = q / 16, lit = n - 2 * cut;
    if (lit < 1 || targetRow < 0 || targetRow >= target->m_height) return;
    auto coverageAt = [&](int c) {
        const std::uint16_t* cell = Cell(x0 + c, shapeRow);
        // Coverage is capped at 16 so that interior values such as 255 weigh no more than a whole
        // pixel. The test against n covers the read of c + 1 at the last sample, where its weight
        // is 0.
        return c < n && cell ? std::min(Coverage(*cell), 16) : 0;
    };
    for (int j = 0; j < lit; ++j) {
        const int px = dx + x0 + cut + j;
        if (px < 0 || px >= target->m_width) continue;
        // The position has 10 fraction bits and stretches the lit pixels over the whole run, first
        // to first and last to last. With n 7 and lit 5, pixel 1 lands at 1536, halfway between
        // cells 1 and 2. A single lit pixel samples the middle, which also avoids dividing by
        // zero.
        const int pos = lit > 1 ? j * 1024 * (n - 1) / (lit - 1) : 512 * (n - 1);
        const int c = pos >> 10, frac = pos & 1023;
        const int k = (coverageAt(c) * (1024 - frac) + coverageAt(c + 1) * frac) >> 10;
        if (k <= 0) continue;
        if (std::uint16_t* pixel = target->GetPixelAddress(px, targetRow)) *pixel = Brighten(*pixel, k * v / 16);
    }
}
