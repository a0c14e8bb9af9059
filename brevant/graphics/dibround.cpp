// Rounded rectangles on the off-screen surface: corner point lists, outlines, fills, the corner
// areas outside the arcs and the translucent fill with an opacity ramp; the one-pixel runs.
#include <algorithm>
#include <optional>
#include <vector>

#include "brevant/graphics/dibdc.h"
#include "brevant/graphics/pixel565.h"

namespace {

// The arc one pixel further out (modes 2 and 0x20), built from the circle of radius base.
void BuildOuterRing(std::vector<CQMPoint>& list, int r, int base) {
    // Each point of the base arc is an offset from the arc's centre and moves out by one, sideways
    // where y < x and otherwise along y. That opens a gap where the direction changes, which
    // candidate fills: (3,3), (4,2) become (3,4), (5,2), and (4,3) goes between them.
    CDIBDC::BuildQuarterCircle(list, base, false);
    std::vector<CQMPoint> ring;
    std::optional<CQMPoint> candidate;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const CQMPoint p = list[i];
        if (p.y < p.x && !candidate) {
            const bool step = i == 0 || list[i - 1].x < p.x;
            candidate = step ? CQMPoint{p.x, p.y + 1} : CQMPoint{p.x + 1, p.y + 1};
        }
        const CQMPoint moved = p.y < p.x ? CQMPoint{p.x + 1, p.y} : CQMPoint{p.x, p.y + 1};
        // When base equals r the outermost points would move past the radius, so they are dropped.
        if (moved.x <= r && moved.y <= r) ring.push_back(moved);
    }
    if (candidate && candidate->x >= 0 && candidate->x <= r && candidate->y >= 0 && candidate->y <= r) {
        // The extra point goes before the first lower one, which keeps y falling through the list;
        // with no lower one it goes to the end.
        const auto at = std::find_if(ring.begin(), ring.end(), [&](const CQMPoint& q) { return q.y < candidate->y; });
        ring.insert(at, *candidate);
    }
    list = std::move(ring);
}

// Corner points for the solid fills: bit 0 of flags takes the inset shape.
void FillCornerPoints(std::vector<CQMPoint>& list, int r, int flags, bool outside) {
    // Without bit 0, an inside fill takes the plain circle whatever the other flags are, while an
    // outside fill hands them to BuildCornerPoints as its mode.
    if (flags & 1) {
        CDIBDC::BuildQuarterCircle(list, r + 1, true);
        CDIBDC::InsetCornerPoints(list);
    } else if (outside) {
        CDIBDC::BuildCornerPoints(list, r, true, flags);
    } else {
        CDIBDC::BuildQuarterCircle(list, r, true);
    }
}

// Keeps opposite arcs from overlapping: a radius of 20 in a 30 x 12 rectangle becomes 6.
int LimitRadius(int radius, int w, int h) { return std::min({radius, w / 2, h / 2}); }

// Error diffusion of one channel of the dithered translucent fill.
struct ChannelDither {
    // mask selects the channel in its place within the pixel and step is its lowest bit. limit and
    // error count in 256ths of a pixel value, the unit of exact in Mix.
    std::uint32_t mask;
    std::uint32_t step;
    std::int64_t limit;
    std::int64_t error = 0;

    // Cutting to the mask loses a little on each pixel; error adds up the loss until it passes
    // limit, and then one pixel is moved a step. For blue, c = 31 over p = 0 at a = 100 is exactly
    // 3100, so out is 12 and the error -28. After 74 such pixels it is -2072, below -2048, and the
    // next one gets 13. a must not exceed 256.
    std::uint32_t Mix(std::uint32_t p, std::uint32_t c, std::uint32_t a) {
        const std::int64_t exact = static_cast<std::int64_t>(p & mask) * (256 - a) + static_cast<std::int64_t>(c & mask) * a;
        std::uint32_t out = static_cast<std::uint32_t>(exact >> 8) & mask;
        // The two bounds keep a step inside the channel: blue 31 plus 1 would otherwise set the
        // lowest green bit.
        if (error > limit && out >= step) out -= step;
        else if (error < -limit && out + step <= mask) out += step;
        error += (static_cast<std::int64_t>(out) << 8) - exact;
        return out;
    }
};

}  // namespace

void CDIBDC::BuildCornerPoints(std::vector<CQMPoint>& list, int radius, bool onePerRow, int mode) {
    // Only these three bits choose the shape. A combination without a case, such as 3, leaves list
    // as it was.
    switch (mode & 0x23) {
        case 0:
            BuildQuarterCircle(list, radius, onePerRow);
            return;
        case 1:
            BuildQuarterCircle(list, radius + 1, onePerRow);
            InsetCornerPoints(list);
            return;
        case 2:
        case 0x20:
            BuildOuterRing(list, radius, (mode & 0x23) == 2 ? radius - 1 : radius);
            break;
        default:
            return;
    }
    if (!onePerRow) return;
    // Keeps the last point of each run with equal y: (1,5), (2,5), (3,4) becomes (2,5), (3,4). i
    // stays put after an erase because the next point has moved into its place.
    for (std::size_t i = 0; i + 1 < list.size();) {
        if (list[i].y == list[i + 1].y)
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        else
            ++i;
    }
}

// Takes image coordinates with both ends included, and clips to the image but not to the drawable
// rectangle.
void CDIBDC::DrawHorizontalRun(std::uint16_t colour565, int x1, int x2, int y) {
    if (y < 0 || y >= m_height) return;
    x1 = std::max(x1, 0);
    x2 = std::min(x2, m_stride - 1);  // the stride: a run may reach the padding
    if (x1 > x2) return;
    if (std::uint16_t* p = GetPixelAddress(x1, y)) Fill16(colour565, p, x2 - x1 + 1);
}

void CDIBDC::DrawVerticalRun(std::uint16_t colour565, int x, int y1, int y2) {
    if (x < 0 || x >= m_stride) return;
    for (int y = std::max(y1, 0); y <= std::min(y2, m_height - 1); ++y)
        if (std::uint16_t* p = GetPixelAddress(x, y)) *p = colour565;
}

void CDIBDC::DrawRoundRect(COLORREF colour, int x, int y, int w, int h, int radius) {
    if (radius <= 0) {
        DrawFrame(colour, x, y, w, h);
        return;
    }
    const int r = LimitRadius(radius, w, h), k = r + 1;
    // DrawLine adds the origin, so it gets x and y, while the arc points below use X and Y. With w
    // = 20 and r = 4 the line covers x + 5 to x + 15, between the arcs centred on x + 4 and x +
    // 15.
    DrawLine(colour, x + k, y, x + w - k, y, 1);
    DrawLine(colour, x + k, y + h - 1, x + w - k, y + h - 1, 1);
    DrawLine(colour, x, y + k, x, y + h - k, 1);
    DrawLine(colour, x + w - 1, y + k, x + w - 1, y + h - k, 1);
    std::vector<CQMPoint> points;
    BuildCornerPoints(points, r, false, 0);
    const CQMRect clip = GetDrawableRect();
    const std::uint16_t v = ToRGB565(colour);
    const int X = x + m_origin.x, Y = y + m_origin.y;
    const auto plot = [&](int px, int py) {
        if (px < clip.x || px > clip.Right() || py < clip.y || py > clip.Bottom()) return;
        if (std::uint16_t* q = GetPixelAddress(px, py)) *q = v;
    };
    // One quarter arc serves all four corners, mirrored about each corner's centre.
    for (const CQMPoint& p : points) {
        plot(X + r - p.x, Y + r - p.y);
        plot(X + w - 1 - r + p.x, Y + r - p.y);
        plot(X + r - p.x, Y + h - 1 - r + p.y);
        plot(X + w - 1 - r + p.x, Y + h - 1 - r + p.y);
    }
}

void CDIBDC::FillRoundRect(COLORREF colour, int x, int y, int w, int h, int radius, int flags) {
    if (radius < 1) {
        FillRect(colour, x, y, w, h);
        return;
    }
    const int r = LimitRadius(radius, w, h);
    const int X = x + m_origin.x, Y = y + m_origin.y;
    std::vector<CQMPoint> points;
    FillCornerPoints(points, r, flags, false);
    const CQMRect clip = GetDrawableRect();
    const std::uint16_t v = ToRGB565(colour);
    for (const CQMPoint& p : points) {
        // DrawHorizontalRun does not know the drawable rectangle, so the run is cut to it here; a
        // run left with no pixels is ignored there.
        const int left = std::max(X + r - p.x, clip.x), right = std::min(X + w - 1 - r + p.x, clip.Right());
        for (const int row : {Y + h - 1 - r + p.y, Y + r - p.y})
            if (row >= clip.y && row <= clip.Bottom()) DrawHorizontalRun(v, left, right, row);
    }
    // The corner runs cover the ends, and this fills the rows between: with h = 20 and r = 4, rows
    // 4 to 15.
    FillRect(colour, x, y + r, w, h - 2 * r);
}

void CDIBDC::FillOutsideCorners(COLORREF colour, int x, int y, int w, int h, int radius, int flags) {
    if (radius < 1) return;
    const int r = LimitRadius(radius, w, h);
    std::vector<CQMPoint> points;
    FillCornerPoints(points, r, flags, true);
    const int X = x + m_origin.x, Y = y + m_origin.y, R = X + w - 1;
    const std::uint16_t v = ToRGB565(colour);
    for (const CQMPoint& p : points) {
        // The run from the edge includes the arc's own pixel: with r = 4 a point at x = 1 gives d
        // = 3, so four pixels are painted on each side.
        const int d = r - p.x;
        for (const int row : {Y + h - 1 - r + p.y, Y + r - p.y}) {
            DrawHorizontalRun(v, X, X + d, row);
            DrawHorizontalRun(v, R - d, R, row);
        }
    }
}

void CDIBDC::FillRoundRect(CQMRect rect, std::uint16_t colour565, int opacityTop, int opacityBottom, int radiusTop,
                           int radiusBottom) {
    std::vector<CQMPoint> top, bottom;
    if (radiusTop > 0 || radiusBottom > 0) {
        BuildCornerPoints(top, radiusTop, true, 0);
        BuildCornerPoints(bottom, radiusBottom, true, 0);
    }
    const bool dithered = (m_flags & 0x800) != 0;
    if (dithered) {
        // The dithered path weighs in 256ths, so 255 has to become 256 for full opacity to give
        // the pure colour.
        opacityTop = opacityTop * 256 / 255;
        opacityBottom = opacityBottom * 256 / 255;
    }
    rect.Translate(m_origin.x, m_origin.y);
    // Only these copies are clipped. rect keeps its full size, so that the ramp and the corners
    // stay in place when part of it is hidden.
    int x = rect.x, y = rect.y, w = rect.width, h = rect.height, sx = 0, sy = 0;
    if (rect.height < 1 || !ClipToImage(this, x, y, w, h, sx, sy, nullptr) || !ClipToDrawable(x, y, w, h, sx, sy)) return;
    const int span = opacityBottom - opacityTop;
    // a0 and a1 are the opacities of the first and last visible rows: 0 to 200 over 100 rows, with
    // 25 cut off the top, starts at 50.
    const int a0 = opacityTop + (y - rect.y) * span / rect.height;
    const int a1 = opacityTop + (y - rect.y + h - 1) * span / rect.height;
    // The inset of a corner row: radius less the x of its point.
    const auto inset = [](const std::vector<CQMPoint>& points, int radius, int j) {
        // The list runs from the outermost row inwards. It may hold fewer points than the radius
        // has rows, so the index stops at the last one.
        return points.empty() ? 0 : radius - points[std::min<std::size_t>(j, points.size() - 1)].x;
    };
    // These live outside the row loop, so the rounding error carries on from row to row. Each
    // limit is a number of steps times 256: for blue 8 * 1 * 256 = 1 << 11.
    ChannelDither red{0xF800, 0x800, 1 << 22}, green{0x07E0, 0x20, 1 << 19}, blue{0x001F, 1, 1 << 11};
    for (int i = 0; i < h; ++i) {
        const int row = y + i, j = row - rect.y, fromBottom = rect.height - 1 - j;
        int d = 0;
        if (j < radiusTop) d = inset(top, radiusTop, j);
        // Where the two corner zones meet, the bottom inset replaces the top one.
        if (fromBottom < radiusBottom) d = inset(bottom, radiusBottom, fromBottom);
        const int left = std::max(rect.x + d, x), right = std::min(rect.x + rect.width - 1 - d, x + w - 1);
        if (left > right) continue;
        std::uint16_t* p = GetPixelAddress(left, row);
        const int a = a0 + i * (a1 - a0) / h;
        if (!dithered) {
            const int limited = std::min(a, 255);
            const int w5 = limited * 32 / 255, w6 = limited * 64 / 255;
            for (int c = 0; c <= right - left; ++c) p[c] = pixel565::Mix(colour565, p[c], w5, w6);
            continue;
        }
        // Mix computes 256 - a unsigned, so the weight must stay within 0 to 256.
        const auto weight = static_cast<std::uint32_t>(std::clamp(a, 0, 256));
        for (int c = 0; c <= right - left; ++c)
            p[c] = static_cast<std::uint16_t>(red.Mix(p[c], colour565, weight) | green.Mix(p[c], colour565, weight) |
                                              blue.Mix(p[c], colour565, weight));
    }
}
