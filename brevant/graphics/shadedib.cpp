/*
 * Builds bevelled rounded shapes and tapering bars in a 16-bit image whose cells hold coverage in
 * the low byte and a light level in the high byte; with kDirectShading the bevel is painted as
 * pixels instead. BuildBevelShape picks a lit and a flat shader, then does the left corners, their
 * mirror image, the interior and the edges, handing the shaders depths in sixteenths of a pixel.
 * Wedges call the cell shaders directly. Shapes are merged by comparing coverage, which the bounds
 * and span methods read back. The shading options are one global, so those of the last bevel also
 * hold for later wedges.
 */
#include "brevant/graphics/shadedib.h"

#include <algorithm>
#include <cstdlib>

#include "brevant/core/isqrt.h"
#include "brevant/graphics/mathtables.h"
#include "brevant/graphics/qmdc.h"
#include "common/qmassert.h"

namespace {

// Set by BuildBevelShape and read by the cell shaders it calls.
int g_nShadeOptions = 0;

// Makes the bevel one pixel deeper, and exempts flat cells from the outer fade.
constexpr int kExtraRow = 1;
// Fades the light out over the 16 units past the bevel's inner side.
constexpr int kFadeInner = 4;
// Fades the light in over the outermost pixel, depths 1 to 15.
constexpr int kFadeOuter = 8;

// The merges rely on the order of this byte: 0 is outside, 1 to 15 a partly covered rim, higher
// values lie deeper, and 255 is solid.
constexpr int Coverage(std::uint16_t cell) { return cell & 0xFF; }

// How high the surface stands: a quarter circle from 0 at the outline to 256 at the bevel's
// inner side; flat (255) without a bevel.
int Height(int d, int bevel) {
    // Both arguments are in sixteenths of a pixel, so a bevel of one pixel or less has no curve.
    // With bevel 64 and d 16, t is 48 and the root of 1792 is 42, which gives a height of 168.
    if (bevel <= 16 || d >= bevel) return 255;
    const int t = (bevel - d) * 64 / bevel;
    return ISqrt(4096 - t * t) * 4;
}

// Light falls from the top: the top edge gets twice the strength, the sides none.
int DirectionalStrength(int light, int nx, int ny) {
    // The direction of (nx, ny) counts, not its length: (0, -1) gives twice the light, (-1, 0)
    // none and (-1, -1) the light itself. (0, 1) also gives twice the light, so a shaded lower
    // edge comes from choosing the flat shader, not from here.
    const int sum = ny + nx, difference = ny - nx;
    if (sum < difference && sum != 0) return light + light * difference / sum;
    if (difference != 0) return light + light * sum / difference;
    return 0;
}

// The directional light a lit surface of height h reflects.
int SlopeLight(const CShadeSample& s, int h) {
    // The parabola is 0 at heights 0 and 256 and lets the full strength through at 128. Height 168
    // with strength 100 gives 14784 * 400 >> 16 = 90.
    return (16384 - (128 - h) * (128 - h)) * DirectionalStrength(s.light, s.nx, s.ny) * 4 >> 16;
}

// A lit cell adds the slope light to half its height, a flat one does not: at height 168 and
// strength 100 the levels are 84 + 90 = 174 and 84.
void ShadeCell(const CShadeSample& s, std::uint16_t* cell, bool lit) {
    const int d = s.depth;
    if (d < 1) {
        *cell = 0;
        return;
    }
    // Up to 15 this is the covered part of a rim pixel in sixteenths; beyond, it counts whole
    // pixels of depth, so d 40 gives 18. It stops at 254 because 255 is kept for solid cells.
    const int coverage = d <= 15 ? d : std::min(d / 16 + 16, 254);
    // Without a direction there is no slope to light, so the level is fixed at 100. The centre
    // cell of a corner is such a case: with radius 0 and d 8 it becomes 0x6408.
    if (s.nx == 0 && s.ny == 0) {
        *cell = static_cast<std::uint16_t>(coverage | 0x6400);
        return;
    }
    // More than a pixel past the bevel the surface is level and gets the middle value 128, the one
    // the fades lead to.
    if (d > s.bevel + 16) {
        *cell = static_cast<std::uint16_t>(coverage | 0x8000);
        return;
    }
    int fade = 255;
    const bool keepOuter = !lit && (g_nShadeOptions & kExtraRow);
    if ((g_nShadeOptions & kFadeOuter) && d < 16 && !keepOuter) fade = d * 16;
    // The return above keeps d - bevel at 16 or less, so the fade runs from 240 down to exactly 0.
    // It replaces an outer fade where both apply.
    if ((g_nShadeOptions & kFadeInner) && d > s.bevel) fade = 255 - ((d - s.bevel) * 255 >> 4);
    if (fade < 0 || fade > 255) QMAssert("shadedib", lit ? 1478 : 1601, 1);
    const int h = Height(d, s.bevel);
    int level = h / 2;
    if (lit) level += SlopeLight(s, h);
    level = std::min(level, 255);
    // An unfaded level is stored directly because the formula below would lose a step: 255 at fade
    // 255 would come out as 254. At fade 128 a level of 174 is pulled toward the middle and
    // becomes 150.
    if (fade == 255 || !(g_nShadeOptions & (kFadeInner | kFadeOuter))) {
        *cell = static_cast<std::uint16_t>(coverage | level << 8);
        return;
    }
    *cell = static_cast<std::uint16_t>(coverage | (((level - 128) * fade + 0x7F80) & 0xFF00));
}

}  // namespace

CShadeDIB::CShadeDIB(int width, int height, std::uint32_t options) : CDIBDC(width, height), m_options(options) {
    Clear(0);
}

CShadeDIB::~CShadeDIB() = default;

// Null outside the image is what clips the drawing and merging loops, so test the answer unless
// the position is known to be inside. The stride counts 16-bit cells, not bytes.
std::uint16_t* CShadeDIB::Cell(int x, int y) {
    if (x < 0 || x >= m_width || y < 0 || y >= m_height) return nullptr;
    return m_pBits + static_cast<std::ptrdiff_t>(m_stride) * y + x;
}

void CShadeDIB::ShadeCellLit(const CShadeSample& sample, std::uint16_t* cell) { ShadeCell(sample, cell, true); }

void CShadeDIB::ShadeCellFlat(const CShadeSample& sample, std::uint16_t* cell) { ShadeCell(sample, cell, false); }

// Modes 1 and 2 ask for the lit shader, 3 and 4 for the flat one. BuildBevelShape takes one of
// each and decides per edge which to use.
ShadeFunction CShadeDIB::SelectShader(int mode, int style) const {
    bool lit = true;
    switch (mode) {
    case 1:
    case 2:
        break;
    case 3:
    case 4:
        lit = false;
        break;
    default:
        QMAssert("shadedib", 4971, 1);
        return ShadeCellLit;
    }
    // Cells are the same for every style; only direct shading tells styles apart, since there the
    // raised styles 0, 2 and 4 paint a colour while the others light the pixels already there.
    if (!(m_options & kDirectShading)) return lit ? ShadeCellLit : ShadeCellFlat;
    if (style == 4) return lit ? PaintRecordColorLit : PaintRecordColorFlat;
    if (style == 0 || style == 2) return lit ? PaintPixelLit : PaintPixelFlat;
    return lit ? ShadePixelLit : ShadePixelFlat;
}

// The counterpart of ShadeCell for shading into pixels: it answers the kind of pixel, its level
// and a weight k. Slope light is left out for a bevel of one pixel or less, where Height is flat.
CShadeDIB::DirectShade CShadeDIB::ShadeDirect(const CShadeSample& s, bool lit, int assertLine) {
    const int d = s.depth;
    if (d < 1) return {};
    if ((s.nx == 0 && s.ny == 0) || d > s.bevel + 16) return {DirectShade::kPlain};
    // The weight rises to 16 over the outermost pixel and falls back to 0 over the pixel past the
    // bevel: with bevel 64, d 5 gives 5, d 40 gives 16 and d 70 gives 10.
    int k = d > s.bevel ? s.bevel - d + 16 : std::min(d, 16);
    if (k < 0 || k > 255) QMAssert("shadedib", assertLine, 1);
    k = std::clamp(k, 0, 16);
    const int h = Height(d, s.bevel);
    int level = h / 2;
    if (lit && s.bevel > 16) level += SlopeLight(s, h);
    return {DirectShade::kLit, std::clamp(level, 0, 255), k};
}

// Green is kept apart from red and blue so that RowColour can blend with two multiplications
// without one field running into the next.
void CShadeDIB::SetGradientColors(COLORREF first, COLORREF second) {
    const std::uint16_t ends[] = {ToRGB565(first), ToRGB565(second)};
    for (int i = 0; i < 2; ++i) {
        m_gradientRedBlue[i] = ends[i] & 0xF81F;
        m_gradientGreen[i] = ends[i] & 0x07E0;
    }
}

// Shallow bevels get less light. BuildBevelShape asks after adding its extra row, so a depth of 2
// with kExtraRow is lit as 3, with 39.
int CShadeDIB::BevelLight(int depth) {
    constexpr int kLight[] = {0, 25, 34, 39};
    return depth >= 0 && depth < 4 ? kLight[depth] : 50;
}

// Right() and Bottom() are the last column and row inside the rectangle, hence the <= and the
// limit m_width - 1.
void CShadeDIB::FillCells(std::uint16_t value, const CQMRect& rect) {
    const int x1 = std::max(rect.x, 0), x2 = std::min(rect.Right(), m_width - 1);
    for (int y = rect.y; y <= rect.Bottom(); ++y) DrawHorizontalRun(value, x1, x2, y);
}

// Cells are copied one by one, so source and target must not overlap. The radius limit in
// BuildBevelShape keeps the corners apart for an inner width of two or more.
void CShadeDIB::MirrorCells(int x, int y, int destX, int destY, int w, int h) {
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            const std::uint16_t* from = Cell(x + i, y + j);
            std::uint16_t* to = Cell(destX + w - 1 - i, destY + j);
            if (from && to) *to = *from;
        }
}

// What stays the same during one BuildBevelShape call, handed to its helpers. base is used for
// every row unless the style is 4, which takes the gradient.
struct CShadeDIB::BevelPaint {
    bool raised = true;
    int light = 0;
    int style = 0;
    int margin = 0;
    bool direct = false;
    std::uint16_t base = 0;  // RGB565
    ShadeFunction lit = nullptr;
    ShadeFunction flat = nullptr;
};

// Styles 0, 2 and 4 are raised, solid inside and empty outside; the others are engraved, the other
// way round. Set the gradient colours before a direct build in style 4, because the rows read them
// as they are drawn.
void CShadeDIB::BuildBevelShape(int radius, int depth, int style, int margin, COLORREF colour, int shadingOptions) {
    g_nShadeOptions = shadingOptions;
    if (shadingOptions & kExtraRow) ++depth;
    const int m = std::clamp(margin, 0, std::min(m_stride / 2, m_height / 2));
    // Two corners of r + 1 cells must fit side by side: a width of 20 with margin 2 leaves 16, so
    // a radius of 12 becomes 7 and the corners take 8 columns each.
    const int r = std::max(0, std::min({radius, (m_width - 2 * m) / 2 - 1, (m_height - 2 * m) / 2 - 1}));
    const bool raised = style == 0 || style == 2 || style == 4;
    const std::uint16_t interior = raised ? kSolid : 0;
    const int light = style == 1 || style == 2 ? 100 : BevelLight(depth);
    const bool direct = (m_options & kDirectShading) != 0;
    if (direct) SetShadeColor(colour);
    const BevelPaint paint{raised, light, style, m, direct, ToRGB565(colour), SelectShader(1, style), SelectShader(3, style)};
    if (m_options & kKeepAreas) AddBevelAreas(r, depth, m);

    // Only the left corners are computed; the right ones are copies, which works because the light
    // has no sideways part.
    BuildBevelCorners(r, depth, m, m, m_height - m - r - 1, paint);
    const int rightX = m_width - (r + 1) - m;
    MirrorCells(m, m, rightX, m, r + 1, r + 1);
    MirrorCells(m, m_height - m - r - 1, rightX, m_height - m - r - 1, r + 1, r + 1);

    // An engraved shape shaded into pixels only lights what is already there.
    const CQMRect inner(m, m, m_width - 2 * m, m_height - 2 * m);
    if (raised || !direct) {
        // With a radius smaller than the bevel one rectangle will do, though it reaches into the
        // bevel rows. Otherwise the centre and the bands above and below it fill the space between
        // the corner squares, whose insides BuildBevelCorners has filled.
        if (r < depth) {
            FillInterior(interior, CQMRect(inner).Inset(r, r), paint);
        } else {
            FillInterior(interior, CQMRect(m + depth, m + r + 1, inner.width - 2 * depth, inner.height - 2 * (r + 1)),
                         paint);
            const int bandWidth = inner.width - 2 * (r + 1), bandRows = r + 1 - depth;
            FillInterior(interior, CQMRect(m + r + 1, m + depth, bandWidth, bandRows), paint);
            FillInterior(interior, CQMRect(m + r + 1, m_height - m - r - 1, bandWidth, bandRows), paint);
        }
    }
    // The edges must come last: they run to row depth, one past the bevel, and overwrite what the
    // interior fill has put there.
    BuildBevelEdges(r, depth, m, paint);
}

// The gradient has 64 steps over the rows between the margins: of 100 rows, row 50 gets k 32 and
// the last one 63. With no rows between the margins k is 0, which avoids a division by zero.
std::uint16_t CShadeDIB::RowColour(int y, const BevelPaint& paint) const {
    if (paint.style != 4) return paint.base;
    const int rows = m_height - 2 * paint.margin;
    const std::uint32_t k = rows > 0 ? static_cast<std::uint32_t>(std::clamp((y - paint.margin) * 64 / rows, 0, 64)) : 0;
    // Red and blue blend together: the blue sum stays below the red field.
    const std::uint32_t redBlue = (m_gradientRedBlue[0] * (64 - k) + m_gradientRedBlue[1] * k) >> 6;
    const std::uint32_t green = (m_gradientGreen[0] * (64 - k) + m_gradientGreen[1] * k) >> 6;
    return static_cast<std::uint16_t>((redBlue & 0xF81F) | (green & 0x07E0));
}

// In direct mode just the solid part of a raised shape is painted; the outside, and everything
// plain in an engraved shape, keeps the pixels beneath.
void CShadeDIB::PutPlain(std::uint16_t* p, std::uint16_t value, int y, const BevelPaint& paint) const {
    if (!paint.direct) *p = value;
    else if (paint.raised && value != 0) *p = RowColour(y, paint);
}

// Direct mode ignores value and paints row by row, since the colour may change with y. It does not
// test for engraved shapes; the caller must leave them out.
void CShadeDIB::FillInterior(std::uint16_t value, const CQMRect& rect, const BevelPaint& paint) {
    if (!paint.direct) return FillCells(value, rect);
    for (int y = rect.y; y <= rect.Bottom(); ++y) FillCells(RowColour(y, paint), CQMRect(rect.x, y, rect.width, 1));
}

// Splits the shape into an area a plain fill can cover and one that needs its cells. It works from
// the same r, depth and m as the drawing, so a change to the layout there must be matched here.
void CShadeDIB::AddBevelAreas(int r, int depth, int m) {
    const CQMRect inner(m, m, m_width - 2 * m, m_height - 2 * m);
    m_shadedArea.AddRect(&inner);
    auto moveToSolid = [this](const CQMRect& rect) {
        m_shadedArea.Subtract(&rect);
        m_solidArea.AddRect(&rect);
    };
    if (depth < r) {
        const int d = depth + m, e = r + m;
        // The solid rectangles start one pixel past the bevel, because the edge lines also shade
        // row depth.
        moveToSolid(CQMRect(d, e, m_width - 2 * d, m_height - 2 * e).Inset(1, 1));
        moveToSolid(CQMRect(e, d + 1, m_width - 2 * e, r - depth - 1));
        moveToSolid(CQMRect(e, m_height - e, m_width - 2 * e, r - depth - 1));
    } else {
        // Here the solid area starts right at the bevel, but the shaded area gives up one pixel
        // less on each side, so a one-pixel ring belongs to both.
        CQMRect solid = CQMRect(inner).Inset(depth, depth);
        if (!solid.IsEmpty()) {
            m_solidArea.AddRect(&solid);
            solid.Inset(1, 1);
            m_shadedArea.Subtract(&solid);
        }
    }
    m_solidArea.MergeAdjacent();
    m_shadedArea.MergeAdjacent();
}

// Works on the top-left and bottom-left squares at once, pairing each row with its mirror row. The
// circle's centre is cell (r, r), and the outline lies half a pixel beyond radius r, hence 16 * r
// + 8.
void CShadeDIB::BuildBevelCorners(int r, int depth, int marginX, int topRow, int bottomRow, const BevelPaint& paint) {
    depth = std::min(depth, 255);
    const int outer = 16 * r + 8, bevel = 16 * depth;
    const std::uint16_t outside = paint.raised ? 0 : kSolid, inside = paint.raised ? kSolid : 0;
    const ShadeFunction top = paint.raised ? paint.lit : paint.flat;
    const ShadeFunction bottom = paint.raised ? paint.flat : paint.lit;
    for (int j = 0; j <= r; ++j) {
        const int dy = j - r, upperRow = topRow + j, lowerRow = bottomRow + r - j;
        // The roots bound the columns that need shading, to spare a distance for each cell. For r
        // 8, row 0 starts at column 2; the bound is two pixels generous, and the distance test
        // below settles the rest.
        const int outerStart = r - std::min(ISqrt((r + 2) * (r + 2) - dy * dy), r);
        // Rows within the bevel have no plain inside. This test also keeps the root's argument
        // from going negative, including when depth exceeds r.
        const int innerStart =
            j < depth + 1 ? r + 1 : r + 1 - std::max(ISqrt((r - depth) * (r - depth) - dy * dy) - 1, 0);
        for (int c = 0; c <= r; ++c) {
            std::uint16_t* upper = Cell(marginX + c, upperRow);
            std::uint16_t* lower = Cell(marginX + c, lowerRow);
            if (!upper || !lower) continue;
            auto plain = [&](std::uint16_t value) {
                PutPlain(upper, value, upperRow, paint);
                PutPlain(lower, value, lowerRow, paint);
            };
            if (c < outerStart || c >= innerStart) {
                plain(c < outerStart ? outside : inside);
                continue;
            }
            const int dx = c - r;
            const int dist = ISqrt256(dx * dx + dy * dy);
            if (dist > outer + 16) {
                plain(outside);
                continue;
            }
            // A raised depth grows inward from the outline, an engraved one outward from the
            // bevel's inner side. With r 8 and depth 3, a distance of 120 gives 136 - 120 = 16
            // raised and 120 - 88 = 32 engraved.
            const int d = paint.raised ? outer - dist : dist - (outer - bevel);
            // The shader would cap the coverage at 254 here, and the cell would no longer count as
            // solid in the merges and bounds.
            if (paint.raised && d > 16 * (depth + 1)) {
                plain(kSolid);
                continue;
            }
            CShadeSample sample{paint.light, d, bevel, dx, dy};
            sample.colour0 = RowColour(upperRow, paint);
            top(sample, upper);
            sample.colour0 = RowColour(lowerRow, paint);
            // The lower cell takes the upper one's direction unchanged; the choice of shader is
            // what makes it the lit or the shaded side.
            bottom(sample, lower);
        }
    }
}

void CShadeDIB::BuildBevelEdges(int r, int depth, int m, const BevelPaint& paint) {
    const int bevel = 16 * depth, flip = paint.raised ? 1 : -1;
    const ShadeFunction topShader = paint.raised ? paint.lit : paint.flat;
    const ShadeFunction bottomShader = paint.raised ? paint.flat : paint.lit;
    // One edge line: cells are the same all along it, pixels are shaded one by one.
    auto line = [&](ShadeFunction shade, CShadeSample sample, int fixed, int from, int to, bool vertical) {
        // A cell does not depend on its place along the line, so it is shaded once and drawn as a
        // run. Pixels depend on the row colour or on what lies beneath and go one at a time.
        if (!paint.direct) {
            std::uint16_t cell = 0;
            shade(sample, &cell);
            if (!vertical) DrawHorizontalRun(cell, from, std::min(to, m_width - 1), fixed);
            else if (fixed >= 0 && fixed < m_width) DrawVerticalRun(cell, fixed, from, to);
            return;
        }
        for (int n = from; n <= to; ++n) {
            const int x = vertical ? fixed : n, y = vertical ? n : fixed;
            if (std::uint16_t* p = Cell(x, y)) {
                sample.colour0 = RowColour(y, paint);
                shade(sample, p);
            }
        }
    };
    for (int i = 0; i <= depth; ++i) {
        // Depth at the middle of each pixel line. For depth 3 a raised bevel gets 8, 24, 40, 56
        // and an engraved one 40, 24, 8, -8, the last being empty.
        const int d = paint.raised ? 8 + 16 * i : bevel - 8 - 16 * i;
        // Where the bevel is deeper than the radius, each further line is a pixel shorter at both
        // ends, so that the edges meet in a mitre.
        const int e = std::max(0, i - r);
        const int x1 = e + r + m, x2 = m_width - e - r - m - 2;
        const int y1 = e + r + m, y2 = m_height - e - r - m - 2;
        line(topShader, {paint.light, d, bevel, 0, -flip}, i + m, x1, x2, false);
        line(bottomShader, {paint.light, d, bevel, 0, flip}, m_height - i - m - 1, x1, x2, false);
        // Both sides use the flat shader, as a sideways direction gets no slope light.
        line(paint.flat, {paint.light, d, bevel, -flip, 0}, i + m, y1, y2, true);
        line(paint.flat, {paint.light, d, bevel, flip, 0}, m_width - i - m - 1, y1, y2, true);
    }
}

void CShadeDIB::BuildWedgeH(int a, int b, int depth, bool raised, int shift) { BuildWedge(a, b, depth, raised, shift, false); }

void CShadeDIB::BuildWedgeV(int a, int b, int depth, bool raised, int shift) { BuildWedge(a, b, depth, raised, shift, true); }

// "along" runs over the bar's length, "across" over its thickness; a vertical bar swaps them.
void CShadeDIB::BuildWedge(int a, int b, int depth, bool raised, int shift, bool vertical) {
    // The bar is a pixels thick at its start and b at its end, centred across the image. Unlike
    // the bevel it writes cells whatever the options, without asking SelectShader.
    const int length = vertical ? m_height : m_width, thickness = vertical ? m_width : m_height;
    auto cell = [&](int along, int across) { return vertical ? Cell(across, along) : Cell(along, across); };
    auto sample = [&](int light, int d, int bevel, int slope, int side) {
        return vertical ? CShadeSample{light, d, bevel, side, slope} : CShadeSample{light, d, bevel, slope, side};
    };
    auto fill = [&](int along, int from, int to, std::uint16_t value) {
        for (int k = std::max(from, 0); k <= std::min(to, thickness - 1); ++k)
            if (std::uint16_t* p = cell(along, k)) *p = value;
    };
    const int half = std::abs(a - b) / 2;
    const int slopeSize = half * 100 / length;
    const int slope = (raised && b <= a) || (!raised && a < b) ? slopeSize : -slopeSize;
    // Depth is measured at right angles to the slanting edge, so one pixel across adds less than
    // 16: a length of 40 with half 30 gives 640 / 50 = 12.
    const int step = std::max(1, 16 * length / std::max(1, ISqrt(length * length + half * half)));
    const std::uint16_t outside = raised ? 0 : kSolid;
    for (int along = 0; along < length; ++along) {
        // The thickness at this position in sixteenths of a pixel. Below half a pixel the bar
        // counts as absent.
        const int t = 16 * a + 16 * (b - a) * along / length;
        if (t < 8) {
            fill(along, 0, thickness - 1, outside);
            continue;
        }
        int upper = (16 * thickness - t) / 32;
        int lower = thickness - 1 - upper;
        // The part of the first cell that lies outside the bar, as a negative number. With
        // thickness 10 and t 136, upper is 0 and f is -12, so a raised bar without shift starts at
        // d 4, a quarter covered.
        const int f = (32 * upper - (16 * thickness - t)) / 2;
        if (raised) {
            const int light = BevelLight(depth), bevel = std::max(16 * depth, 16);
            // Works inward from both edges until the bevel is done or they meet; shift moves the
            // outline inward by whole pixels, leaving empty cells before it.
            for (int d = f - 16 * shift + 16; d < bevel && upper <= lower; d += step, ++upper, --lower) {
                if (std::uint16_t* p = cell(along, upper)) ShadeCellLit(sample(light, d, bevel, slope, -100), p);
                if (std::uint16_t* p = cell(along, lower)) ShadeCellFlat(sample(light, d, bevel, slope, 100), p);
            }
            fill(along, upper, lower, kSolid);
            continue;
        }
        fill(along, 0, upper - 1, kSolid);
        fill(along, lower + 1, thickness - 1, kSolid);
        const int bevel = 16 * depth;
        // An engraved depth falls toward the middle, so the loop counts down and whatever lies
        // between the two sides is then emptied.
        for (int d = bevel - f; d > 0 && upper <= lower; d -= step, ++upper, --lower) {
            if (std::uint16_t* p = cell(along, upper)) ShadeCellFlat(sample(100, d, bevel, slope, 100), p);
            if (std::uint16_t* p = cell(along, lower)) ShadeCellLit(sample(100, d, bevel, slope, -100), p);
        }
        fill(along, upper, lower, 0);
    }
}

// Calls merge for each cell of other that lands inside this image; the rest is dropped, and cells
// of this image outside other stay untouched. Mirror and flip change where other is read, not
// where it is placed.
template <class Merge>
void CShadeDIB::MergeShape(CShadeDIB* other, int x, int y, bool mirror, bool flip, Merge merge) {
    if (!other) return;
    for (int j = 0; j < other->m_height; ++j)
        for (int i = 0; i < other->m_width; ++i) {
            std::uint16_t* mine = Cell(x + i, y + j);
            const std::uint16_t* theirs =
                other->Cell(mirror ? other->m_width - 1 - i : i, flip ? other->m_height - 1 - j : j);
            if (mine && theirs) merge(*mine, *theirs);
        }
}

// Bit 1 of mode mirrors other left to right, bit 2 flips it. The deeper coverage wins; on a tie
// other wins, except in mode 2, where this shape keeps its cell.
void CShadeDIB::CombineShape(CShadeDIB* other, int x, int y, int mode) {
    if (!other) return;
    if (m_options & kKeepAreas) {
        const CQMRect placed(x, y, other->m_width, other->m_height);
        // Cells anywhere under other may now be shaded, so its whole rectangle leaves the solid
        // area.
        m_solidArea.Subtract(&placed);
    }
    const bool strictly = mode == 2;
    MergeShape(other, x, y, mode & 1, mode & 2, [strictly](std::uint16_t& mine, std::uint16_t theirs) {
        if (Coverage(theirs) == 255)
            mine = kSolid;
        else if (strictly ? Coverage(theirs) > Coverage(mine) : Coverage(theirs) >= Coverage(mine))
            mine = theirs;
    });
}

void CShadeDIB::SubtractShape(CShadeDIB* other, int x, int y) {
    MergeShape(other, x, y, false, false, [](std::uint16_t& mine, std::uint16_t theirs) {
        if (Coverage(mine) == 0 || Coverage(theirs) == 0) return;
        // A rim cell of other leaves the rest of the pixel with this shape's level: coverage 5
        // leaves 11. Anything deeper empties the cell.
        mine = Coverage(theirs) < 16 ? static_cast<std::uint16_t>((mine & 0xFF00) | (16 - Coverage(theirs))) : 0;
    });
}

// The lower coverage wins along with its level, but only under other's rectangle; this does not
// clear what lies beyond it.
void CShadeDIB::IntersectShape(CShadeDIB* other, int x, int y) {
    MergeShape(other, x, y, false, false, [](std::uint16_t& mine, std::uint16_t theirs) {
        if (Coverage(theirs) < Coverage(mine)) mine = theirs;
    });
}

// On a tie the cell and level already here stay, unlike CombineShape in most modes.
void CShadeDIB::UnionShape(CShadeDIB* other, int x, int y) {
    MergeShape(other, x, y, false, false, [](std::uint16_t& mine, std::uint16_t theirs) {
        if (Coverage(theirs) > Coverage(mine)) mine = theirs;
    });
}

// The limits start crossed over, so right stays -1 when no cell matches, and an empty rectangle is
// answered.
template <class Keep>
CQMRect CShadeDIB::BoundsOf(Keep keep) {
    int left = m_width, top = m_height, right = -1, bottom = -1;
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x)
            if (keep(Coverage(*Cell(x, y)))) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    if (right < 0) return {};
    return {left, top, right - left + 1, bottom - top + 1};
}

CQMRect CShadeDIB::GetShapeBounds() {
    return BoundsOf([](int coverage) { return coverage != 0; });
}

// Finds the rim and bevel cells, which a plain fill cannot reproduce.
CQMRect CShadeDIB::GetNonSolidBounds() {
    return BoundsOf([](int coverage) { return coverage != 0 && coverage != 255; });
}

std::unique_ptr<CSpanList> CShadeDIB::CreateSpanList() {
    auto spans = std::make_unique<CSpanList>();
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width;) {
            int end = x;
            while (end < m_width && Coverage(*Cell(end, y)) != 0) ++end;
            spans->AddSpan(x, y, end - x);
            // On an uncovered cell end equals x, so the step of at least one is what keeps the
            // loop moving; AddSpan has then been given a length of 0.
            x = std::max(end, x + 1);
        }
    return spans;
}

// Finds the part of the shape that is not cut short by its corners: columns whose first covered
// run is longer than half the height of the bounds, and rows likewise. With bounds 40 high a
// column needs 21 cells. The spans supply just the bounds; the runs are read from this image.
CQMRect CShadeDIB::GetContentRect(const CSpanList& spans) {
    if (spans.count == 0) return {0, 0, m_width, m_height};
    CQMRect bounds;
    spans.GetBounds(&bounds);
    // The first run of covered cells from the start, walking (x, y) by (dx, dy).
    auto firstRun = [this](int x, int y, int dx, int dy) {
        while (Cell(x, y) && Coverage(*Cell(x, y)) == 0) x += dx, y += dy;
        // Counting stops at the first gap or the image's edge, so a second run further on does not
        // add to the length.
        int n = 0;
        for (; Cell(x, y) && Coverage(*Cell(x, y)) != 0; x += dx, y += dy) ++n;
        return n;
    };
    int left = m_width, right = -1, top = m_height, bottom = -1;
    for (int x = 0; x < m_width; ++x)
        if (firstRun(x, 0, 0, 1) > bounds.height / 2) left = std::min(left, x), right = std::max(right, x);
    for (int y = 0; y < m_height; ++y)
        if (firstRun(0, y, 1, 0) > bounds.width / 2) top = std::min(top, y), bottom = std::max(bottom, y);
    // With no column or no row long enough the rectangle is empty, whereas an empty span list
    // above answers the whole image.
    if (right < 0 || bottom < 0) return {};
    return {left, top, right - left + 1, bottom - top + 1};
}
