// The shaded rim of a rounded rectangle, its cached corner images, the corner cut of pictures and
// the coverage mask of a quarter disc.
#include "brevant/graphics/roundrect.h"

#include <algorithm>

#include "brevant/core/isqrt.h"
#include "brevant/graphics/alphadibdc.h"
#include "brevant/graphics/colorfunctions.h"
#include "brevant/graphics/mathtables.h"
#include "brevant/graphics/pixel565.h"
#include "common/qmassert.h"

namespace {

constexpr std::uint32_t kFrameOutline = 0x800000;  // of a context: a plain one-pixel outline
constexpr std::uint32_t kImageMarker = 0x400000;
constexpr int kFullLevel = 16;

// Row r of a top-left corner of radius n, from the first pixel not wholly outside towards the
// inside. D is the pixel's distance beyond the outline in sixteenths, less threshold.
class ArcWalk {
public:
    // The arc's centre is pixel (n - 1, n - 1). The walk starts at the furthest column within
    // about n + 0.5 of it, capped at n - 1 so that x can't go below 0: n 8 and row 0 give dy 7, dx
    // 4 from 72 - 49 = 23, and x 3.
    ArcWalk(int n, int r, int threshold) : m_dy(n - 1 - r), m_threshold(threshold) {
        m_dx = std::min(ISqrt(n * (n + 1) - m_dy * m_dy), n - 1);
        m_x = n - 1 - m_dx;
        Measure();
    }
    int X() const { return m_x; }
    int D() const { return m_d; }
    // D shrinks until m_dx reaches 0 at x = n - 1 and would grow again past it, so the loops stop
    // at the radius as well as at a value of D.
    void Step() {
        ++m_x;
        --m_dx;
        Measure();
    }

private:
    void Measure() { m_d = ISqrt256(m_dx * m_dx + m_dy * m_dy) - m_threshold; }

    int m_dy;
    int m_threshold;
    int m_dx = 0;
    int m_x = 0;
    int m_d = 0;
};

// Every field times k / 16, truncated; k 0..16.
std::uint16_t Scale565(std::uint16_t colour, int k) {
    // The fields are multiplied together in one word. The clamp limits each product to four extra
    // bits, and the mask drops the fractions after the shift: a field of 31 at k 8 gives 248, then
    // 15.
    const auto weight = static_cast<std::uint32_t>(std::clamp(k, 0, kFullLevel));
    return pixel565::Join(((pixel565::Spread(colour) * weight) >> 4) & pixel565::kSpread);
}

// Every field times coverage x level / 256, truncated: the light an additive corner adds.
std::uint16_t Glow565(std::uint16_t colour, int coverage, int level) {
    const pixel565::Fields f = pixel565::Split(colour);
    const int w = coverage * std::clamp(level, 0, kFullLevel);
    return pixel565::Pack(f.r * w / 256, f.g * w / 256, f.b * w / 256);
}

// Coverage of a pixel inside the edge, within a ring of the given width (sixteenths).
int RingCoverage(int d, int ring) { return d < 16 - ring ? d + ring : 16; }

// Alpha 0..255 of a coverage 0..16.
std::uint8_t AlphaOf(int coverage) { return static_cast<std::uint8_t>(coverage * 255 >> 4); }

}  // namespace

CCornerMask::CCornerMask(int n) : m_size(std::max(n, 0)) {
    // make_unique zeroes the bytes, and the walk skips pixels wholly outside, so those keep
    // coverage 0.
    m_pCoverage = std::make_unique<std::uint8_t[]>(static_cast<std::size_t>(m_size) * m_size);
    for (int r = 0; r < m_size; ++r) {
        std::uint8_t* row = m_pCoverage.get() + static_cast<std::ptrdiff_t>(r) * m_size;
        // The extra 8 puts the outline half a pixel beyond the distance n - 1. CutCorners uses the
        // same threshold and so cuts along the same curve.
        ArcWalk walk(m_size, r, 16 * (m_size - 1) + 8);
        for (; walk.D() > 0 && walk.X() < m_size; walk.Step())
            if (walk.D() < 16) row[walk.X()] = static_cast<std::uint8_t>(16 - walk.D());
        std::fill(row + walk.X(), row + m_size, 16);
    }
}

std::uint8_t* CCornerMask::PixelAt(int x, int y) {
    if (x < 0 || y < 0) {
        QMAssert("roundrect", 90, 1);
        return nullptr;
    }
    if (x >= m_size || y >= m_size) {
        QMAssert("roundrect", 91, 1);
        return nullptr;
    }
    return m_pCoverage.get() + static_cast<std::ptrdiff_t>(y) * m_size + x;
}

// Stores the measures only; corner images and mask are built on first use and then kept, from the
// values the members have at that time.
CRoundRect::CRoundRect(int width, int height, int radius, int borderWidth, COLORREF rimColour, COLORREF outerColour,
                       COLORREF faceColour, std::uint32_t cornerSet, std::uint32_t style)
    : m_style(style),
      m_width(width),
      m_height(height),
      m_radius(radius),
      m_borderWidth(borderWidth),
      m_cornerSet(cornerSet),
      m_imageFlags(style & kMarkedImages ? kImageMarker : 0),
      m_rimColour(rimColour),
      m_outerColour(outerColour),
      m_faceColour(faceColour) {}

CRoundRect::~CRoundRect() = default;

// A corner missing from the set counts as size 0, which makes the straight edges run on into a
// square corner. The indices are 0 top-left, 1 top-right, 2 bottom-left and 3 bottom-right.
int CRoundRect::CornerSize(int i) const { return m_cornerSet & kCornerBits[i] ? std::max(m_radius, 0) : 0; }

CQMPoint CRoundRect::CornerPosition(int i, int x, int y) const {
    const bool right = i == 1 || i == 3, bottom = i >= 2;
    return {right ? x + m_width - m_radius : x, bottom ? y + m_height - m_radius : y};
}

// Shade in sixteenths for corner row r, counted from the outer edge. At 100 percent and radius 8
// the top runs 16, 15, 14, 13 and then stays at 12, the bottom 8, 9, 10, 11 and then 12. These
// ends meet the full, 50 and 75 percent colours of the straight edges without a step. kInverted
// swaps top and bottom.
int CRoundRect::Level(int percent, int r, bool top) const {
    const bool full = top != ((m_style & kInverted) != 0);
    const int edge = percent * (full ? 16 : 8) / 100, middle = percent * 12 / 100, half = m_radius / 2;
    // For radius 1 half is 0, and the comparison then keeps the division from running.
    return r < half ? edge + (middle - edge) * r / half : middle;
}

// The order is left, right, top, bottom, and the callers' index tests depend on it. Each bar is
// shortened by the corners at its ends: width 100 with radius 8 at both gives a top bar of 84. At
// a square corner two bars overlap.
std::array<CRoundRect::Edge, 4> CRoundRect::Edges(int x, int y) const {
    const int b = m_borderWidth, tl = CornerSize(0), tr = CornerSize(1), bl = CornerSize(2), br = CornerSize(3);
    const bool inverted = m_style & kInverted;
    const COLORREF side = ScaleColorPercent(75, m_rimColour), half = ScaleColorPercent(50, m_rimColour);
    return {{{CQMRect(x, y + tl, b, m_height - bl - tl), side},
             {CQMRect(x + m_width - b, y + tr, b, m_height - br - tr), side},
             {CQMRect(x + tl, y, m_width - tr - tl, b), inverted ? half : m_rimColour},
             {CQMRect(x + bl, y + m_height - b, m_width - br - bl, b), inverted ? m_rimColour : half}}};
}

// r counts from the outer edge and sets the arc, while row is where it is stored; the two differ
// for bottom corners. Additive corners put the light into the pixel itself and leave alpha alone;
// the others write one colour and let alpha carry the coverage.
void CRoundRect::RenderAlphaRow(CAlphaDIBDC& image, int row, int r, int level, int ring) const {
    const bool additive = m_style & kAdditive;
    const std::uint16_t rim = ToRGB565(m_rimColour), shaded = Scale565(rim, level);
    std::uint16_t* pixels = image.GetPixelAddress(0, row);
    std::uint8_t* alpha = image.GetAlphaAddress(0, row);
    if (!pixels || !alpha) return;
    ArcWalk walk(m_radius, r, 16 * (m_radius - 1));
    for (; walk.D() > 0 && walk.X() < m_radius; walk.Step()) {
        const int x = walk.X(), d = walk.D();
        if (additive) {
            if (d < 16) pixels[x] = Glow565(rim, 16 - d, level);
            continue;
        }
        pixels[x] = shaded;
        if (d < 16) alpha[x] = AlphaOf(16 - d);
    }
    // Inside the outline the rim is full first, then fades over its last pixel: with ring 24, D -8
    // gives 16, -12 gives 12 and -23 gives 1.
    for (; walk.D() > -ring && walk.X() < m_radius; walk.Step()) {
        const int x = walk.X(), coverage = RingCoverage(walk.D(), ring);
        if (additive) {
            pixels[x] = Glow565(rim, coverage, level);
            continue;
        }
        pixels[x] = shaded;
        alpha[x] = AlphaOf(coverage);
    }
}

// Needs an image already cleared to the outer colour: pixels before the walk's start, or with a D
// of 16 or more, are not written.
void CRoundRect::RenderOpaqueRow(CDIBDC& image, int row, int r, int level) const {
    const std::uint16_t rim = Scale565(ToRGB565(m_rimColour), level), outer = ToRGB565(m_outerColour),
                        face = ToRGB565(m_faceColour);
    std::uint16_t* pixels = image.GetPixelAddress(0, row);
    if (!pixels) return;
    ArcWalk walk(m_radius, r, 16 * (m_radius - 1));
    for (; walk.D() > 0 && walk.X() < m_radius; walk.Step())
        if (walk.D() < 16) pixels[walk.X()] = pixel565::Blend16(rim, outer, 16 - walk.D());
    // A fixed ring of 1.5 pixels: full for half a pixel, then fading into the face over one.
    for (; walk.D() > -24 && walk.X() < m_radius; walk.Step())
        pixels[walk.X()] = pixel565::Blend16(rim, face, walk.D() >= -8 ? 16 : walk.D() + 24);
    std::fill(pixels + walk.X(), pixels + m_radius, face);
}

void CRoundRect::BuildAlphaCorners() {
    const int n = m_radius;
    if (n <= 0) return;
    const bool additive = m_style & kAdditive;
    const std::uint32_t flags = m_imageFlags | (additive ? CAlphaDIBDC::kBlackMatte : 0);
    auto top = std::make_unique<CAlphaDIBDC>(n, n, 0, 0, flags);
    auto bottom = std::make_unique<CAlphaDIBDC>(n, n, 0, 0, flags);
    // Ring width in sixteenths, the fading pixel included: a border of 1 is widened to 1.5 pixels,
    // or 1.25 when additive, while 3 gives 48, three pixels.
    const int b = m_borderWidth, ring = b == 1 ? (additive ? 20 : 24) : 16 * b;
    if (additive)
        for (CAlphaDIBDC* image : {top.get(), bottom.get()}) {
            // Added by saturation when composited: the alpha bytes stay 0.
            image->m_alphaState = CAlphaDIBDC::kPremultiplied;
            image->Clear(0);
        }
    for (int r = 0; r < n; ++r) {
        RenderAlphaRow(*top, r, r, Level(m_shadePercent, r, true), ring);
        // The bottom image is filled from its last row upwards, since r 0 is the outer edge.
        RenderAlphaRow(*bottom, n - 1 - r, r, Level(m_shadePercent, r, false), ring);
    }
    const auto mirrored = [](CAlphaDIBDC& image) {
        std::unique_ptr<CDIBDC> copy = image.CreateFlippedCopy(true, false);
        return std::unique_ptr<CAlphaDIBDC>(dynamic_cast<CAlphaDIBDC*>(copy.release()));
    };
    // The mirrored copies come first, as the moves below leave top and bottom empty. A filled slot
    // 0 is also what tells Draw and DrawCorner that the corners exist.
    m_pAlphaCorners[1] = mirrored(*top);
    m_pAlphaCorners[3] = mirrored(*bottom);
    m_pAlphaCorners[0] = std::move(top);
    m_pAlphaCorners[2] = std::move(bottom);
}

void CRoundRect::BuildOpaqueCorners() {
    const int n = m_radius;
    if (n <= 0) return;
    auto top = std::make_unique<CDIBDC>(n, n, 0, 0, 0, m_imageFlags);
    auto bottom = std::make_unique<CDIBDC>(n, n, 0, 0, 0, m_imageFlags);
    top->Clear(ToRGB565(m_outerColour));
    bottom->Clear(ToRGB565(m_outerColour));
    for (int r = 0; r < n; ++r) {
        // The opaque corners use the full shade, not m_shadePercent, to match the unscaled edge
        // colours DrawFrame fills with.
        RenderOpaqueRow(*top, r, r, Level(100, r, true));
        RenderOpaqueRow(*bottom, n - 1 - r, r, Level(100, r, false));
    }
    m_pOpaqueCorners[1] = top->CreateFlippedCopy(true, false);
    m_pOpaqueCorners[3] = bottom->CreateFlippedCopy(true, false);
    m_pOpaqueCorners[0] = std::move(top);
    m_pOpaqueCorners[2] = std::move(bottom);
}

// The face goes first because the corner images, with the outer colour in their outer part, have
// to cover its square corners; the edges then join them. A context flagged for outlines gets a
// plain frame in the sides' 75 percent shade instead.
void CRoundRect::DrawFrame(CQMDC* dc, int x, int y, int fill) {
    if (!dc) return;
    const int b = m_borderWidth;
    if (fill) dc->FillRect(m_faceColour, x + b, y + b, m_width - 2 * b, m_height - 2 * b);
    if (dc->GetFlags() & kFrameOutline) {
        dc->DrawFrame(ScaleColorPercent(75, m_rimColour), x, y, m_width, m_height);
        return;
    }
    if (m_radius > 0 && !m_pOpaqueCorners[0]) BuildOpaqueCorners();
    for (int i = 0; i < 4; ++i)
        if (CornerSize(i) > 0 && m_pOpaqueCorners[i]) {
            const CQMPoint at = CornerPosition(i, x, y);
            dc->DrawImage(m_pOpaqueCorners[i].get(), at.x, at.y);
        }
    const auto edges = Edges(x, y);
    for (int i = 0; i < 4; ++i)
        if (i < 2 || edges[i].rect.width > 0) dc->FillRect(edges[i].colour, edges[i].rect);
}

void CRoundRect::DrawCorners(CQMDC* dc, int x, int y) {
    for (int i = 0; i < 4; ++i)
        if (CornerSize(i) > 0 && m_pAlphaCorners[i]) {
            const CQMPoint at = CornerPosition(i, x, y);
            m_pAlphaCorners[i]->DrawInto(dc, at.x, at.y, 0, 0, m_radius, m_radius, kFullLevel);
        }
}

void CRoundRect::Draw(CQMDC* dc, int x, int y) {
    if (!dc) return;
    if (m_radius > 0 && !m_pAlphaCorners[0]) BuildAlphaCorners();
    if (m_style & kAdditive)
        DrawAdditive(dc, x, y);
    else
        DrawAlpha(dc, x, y);
}

// Adding light needs pixels that can be read. Without an off-screen image behind dc, the area is
// copied into one, worked on there and drawn back at the end.
void CRoundRect::DrawAdditive(CQMDC* dc, int x, int y) {
    CDIBDC* target = dc->GetDIB();
    std::unique_ptr<CDIBDC> area;
    if (!target) {
        area = std::make_unique<CDIBDC>(m_width, m_height, 0, 0, 0, m_imageFlags);
        dc->CopyAreaToImage(area.get(), x, y, 0, 0, m_width, m_height);
        // The negative origin maps (x, y) to pixel (0, 0) of the copy, so the drawing below uses
        // the same coordinates for both kinds of target.
        area->SetOrigin(-x, -y);
        target = area.get();
    }
    DrawCorners(target, x, y);
    auto edges = Edges(x, y);
    // A side loses its end pixel where the corner is square, so that pixel is not added twice.
    for (int i = 0; i < 2; ++i) {
        CQMRect& side = edges[i].rect;
        if (CornerSize(i) == 0) {
            ++side.y;
            --side.height;
        }
        if (CornerSize(i + 2) == 0) --side.height;
    }
    for (int i = 0; i < 4; ++i) {
        if (i >= 2 && edges[i].rect.width <= 0) continue;
        COLORREF colour = edges[i].colour;
        // Only the edges are scaled here; the corners had m_shadePercent worked in through Level
        // when they were built.
        if (m_shadePercent < 100) colour = ScaleColorPercent(m_shadePercent, colour);
        target->AddColorRoundRect(GetRValue(colour), GetGValue(colour), GetBValue(colour), 0, edges[i].rect);
    }
    if (area) dc->DrawImage(area.get(), x, y);
}

// At full shade the edges are plain fills on whatever context; below it they are blended into the
// pixels of an off-screen image, with 50 percent becoming alpha 127.
void CRoundRect::DrawAlpha(CQMDC* dc, int x, int y) {
    DrawCorners(dc, x, y);
    const auto edges = Edges(x, y);
    if (m_shadePercent >= 100) {
        for (const Edge& edge : edges) dc->FillRect(edge.colour, edge.rect);
        return;
    }
    CDIBDC* image = dc->GetDIB();
    if (!image) return;
    for (const Edge& edge : edges) image->FillRectAlpha(edge.rect, ToRGB565(edge.colour), m_shadePercent * 255 / 100);
}

void CRoundRect::DrawCorner(CDIBDC* image, int index) {
    if (!image || !QM_VERIFY(index >= 0 && index < 4)) return;
    if (m_radius > 0 && !m_pAlphaCorners[0]) BuildAlphaCorners();
    // index order bottom-left, top-left, top-right, bottom-right; the images are stored from top-left.
    constexpr int kStored[4] = {2, 0, 1, 3};
    if (CAlphaDIBDC* corner = m_pAlphaCorners[kStored[index]].get())
        corner->DrawInto(image, 0, 0, 0, 0, m_radius, m_radius, kFullLevel);
    // This has to stay last: it overwrites the alpha bytes of the corner square with the mask's
    // coverage, whatever drawing the rim left in them.
    ApplyCornerAlpha(index, image, 0, 0);
}

void CRoundRect::ApplyCornerAlpha(int index, CDIBDC* image, int x, int y) {
    const int n = m_radius;
    if (n <= 0 || !image || !QM_VERIFY(index >= 0 && index < 4) || !QM_VERIFY(image->GetAlphaPlane())) return;
    if (!m_pCoverageMask) m_pCoverageMask = std::make_unique<CCornerMask>(n);
    int w = n, h = n, sx = 0, sy = 0;
    if (!CDIBDC::ClipToImage(image, x, y, w, h, sx, sy, nullptr)) return;
    // The mask holds a top-left corner, so the others are read mirrored. Index 0, bottom-left,
    // reads rows backwards: with n 8 its first row takes mask row 7. Index 2 turns the columns, 3
    // both.
    const bool rowsReversed = index == 0 || index == 3, columnsReversed = index >= 2;
    for (int i = 0; i < h; ++i) {
        const int my = rowsReversed ? n - 1 - (sy + i) : sy + i;
        std::uint8_t* alpha = image->GetAlphaAddress(x, y + i);
        for (int j = 0; j < w; ++j) {
            const int mx = columnsReversed ? n - 1 - (sx + j) : sx + j;
            if (const std::uint8_t* coverage = m_pCoverageMask->PixelAt(mx, my)) alpha[j] = AlphaOf(*coverage);
        }
    }
}

// Darkens the picture's own pixels towards black along the arc, so a second call on the same image
// would darken the rim again. An image smaller than the radius is allowed: rows outside it are
// skipped and columns stop at its width.
void CRoundRect::CutCorners(CDIBDC* image, std::uint32_t cornerSet) {
    const int n = m_radius;
    if (n <= 0 || !image) return;
    const int width = image->m_width, height = image->m_height;
    for (int r = 0; r < n; ++r)
        for (int i = 0; i < 4; ++i) {
            if (!(cornerSet & kCornerBits[i])) continue;
            const bool right = i == 1 || i == 3, bottom = i >= 2;
            const int row = bottom ? height - 1 - r : r;
            if (row < 0 || row >= height) continue;
            std::uint16_t* pixels = image->GetPixelAddress(0, row);
            if (!pixels) return;
            // k counts inwards from the corner's own side, so one walk serves left and right: in a
            // width of 100, k 0 is column 99 on the right.
            const auto at = [&](int k) -> std::uint16_t& { return pixels[right ? width - 1 - k : k]; };
            ArcWalk walk(n, r, 16 * (n - 1) + 8);
            const int outside = std::min(walk.X(), width);
            for (int k = 0; k < outside; ++k) at(k) = 0;
            for (; walk.D() > 0 && walk.X() < std::min(n, width); walk.Step())
                if (walk.D() < 16) at(walk.X()) = Scale565(at(walk.X()), 16 - walk.D());
        }
}
