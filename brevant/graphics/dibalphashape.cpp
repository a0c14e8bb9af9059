// Shapes written into the alpha plane: anti-aliased lines, rectangles, rounded corners, blur and
// the area sample of a reduction.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "brevant/core/isqrt.h"
#include "brevant/graphics/dibdc.h"
#include "brevant/graphics/mathtables.h"
#include "common/qmassert.h"

// Walks the line with an integer error term and writes three pixels per step: the nearest one and
// its two neighbours across the line, each with a coverage taken from its distance. The alpha
// plane must exist already.
void CDIBDC::DrawSmoothLineAlpha(int x1, int y1, int x2, int y2) {
    if (!QM_VERIFY(m_pAlpha)) return;
    x1 += m_origin.x;
    y1 += m_origin.y;
    x2 += m_origin.x;
    y2 += m_origin.y;
    const CQMRect r = GetDrawableRect();
    const int right = r.x + r.width - 1, bottom = r.y + r.height - 1;
    if ((x1 > right && x2 > right) || (x1 < r.x && x2 < r.x) || (y1 > bottom && y2 > bottom) || (y1 < r.y && y2 < r.y))
        return;
    // With the ends in left-to-right order, only x1 can need a cut at the left and only x2 at the
    // right, and dx is never negative below.
    if (x1 > x2) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    // Columns are cut to the drawable rectangle; rows are not.
    if (x1 < r.x || x2 > right) {
        // The slope in thousandths. x1 and x2 differ here, since a vertical line outside the
        // columns has already returned, so the division is never by zero. From (0,0) to (100,50) s
        // is 500, and column 20 gives row 10.
        const std::int64_t s = static_cast<std::int64_t>(y2 - y1) * 1000 / (x2 - x1);
        const auto yAt = [&](int X) { return static_cast<int>(y1 + s * X / 1000 - s * x1 / 1000); };
        // Both rows are worked out before any end moves, because yAt reads x1 and y1 by reference.
        const int cutY1 = x1 < r.x ? yAt(r.x) : y1, cutY2 = x2 > right ? yAt(right) : y2;
        if (x1 < r.x) x1 = r.x;
        if (x2 > right) x2 = right;
        y1 = cutY1;
        y2 = cutY2;
    }
    const int dx = x2 - x1, dy = y2 - y1;
    int major, minor, majorStep, minorStep;
    if (std::abs(dy) < std::abs(dx)) {
        major = std::abs(dx);
        minor = std::abs(dy);
        majorStep = 1;
        minorStep = dy < 0 ? -m_stride : m_stride;
    } else {
        // At least 1, so that a line of a single point does not make length zero and the division
        // for inv fail.
        major = std::max(1, std::abs(dy));
        minor = std::abs(dx);
        majorStep = dy < 0 ? -m_stride : m_stride;
        minorStep = dx < 0 ? -1 : 1;
    }
    const std::int64_t size = static_cast<std::int64_t>(m_height) * m_stride;
    // Coverage falls from 255 on the line to 0 at 1.5 pixels (distances in thousandths).
    const auto plot = [&](std::int64_t index, std::int64_t d) {
        // Rows were not cut, and the neighbours can lie a row further out, so each index is
        // checked against the plane.
        if (index < 0 || index >= size) return;
        const auto v = static_cast<int>(std::min<std::int64_t>(std::abs(d) * 255 / 1500, 255));
        // The larger coverage wins, so a faint neighbour never weakens a pixel already set by an
        // earlier step or line. A distance of 750 gives v = 127 and coverage 128.
        m_pAlpha[index] = static_cast<std::uint8_t>(std::max<int>(m_pAlpha[index], 255 - v));
    };
    std::int64_t p = static_cast<std::int64_t>(y1) * m_stride + x1;
    int e = 2 * minor - major, t = 0;
    const std::int64_t length = ISqrt(major * major + minor * minor);
    // t / (2 x length) is the signed distance of the current pixel from the line; inv holds the
    // division, scaled so that t x inv / 100 comes out in thousandths. For dx 4 and dy 3 the
    // length is 5 and inv 10000, so the neighbours of the first pixel lie at 800.
    const std::int64_t inv = 100000 / (2 * length);
    for (int i = 0; i <= major; ++i) {
        plot(p, t * inv / 100);
        plot(p + minorStep, (2 * major * inv - t * inv) / 100);
        plot(p - minorStep, (2 * major * inv + t * inv) / 100);
        // A negative e keeps the minor coordinate, otherwise the step is diagonal. t must be taken
        // from e before e is advanced. In the 4 by 3 line e starts at 2, so the second pixel has t
        // = 2 - 4 = -2, a distance of 200 thousandths.
        if (e < 0) {
            t = e + major;
            e += 2 * minor;
        } else {
            t = e - major;
            e += 2 * (minor - major);
            p += minorStep;
        }
        p += majorStep;
    }
}

void CDIBDC::SetAlphaAt(int x, int y, std::uint8_t value) {
    std::uint8_t* a = GetAlphaAddress(x, y);  // reports an address outside the plane
    if (a && x >= 0 && x < m_stride && y >= 0 && y < m_height) *a = value;
}

// Both ends are inclusive, and x1 > x2 is an empty row. The raw ends go through SetAlphaAt before
// they are clamped, so that an end outside the plane is still reported.
void CDIBDC::FillAlphaRow(int x1, int x2, int y, std::uint8_t value) {
    if (x1 > x2) return;
    SetAlphaAt(x1, y, value);
    SetAlphaAt(x2, y, value);
    x1 = std::max(x1, 0);
    x2 = std::min(x2, m_stride - 1);
    if (m_pAlpha && y >= 0 && y < m_height && x1 <= x2)
        std::memset(m_pAlpha + static_cast<std::ptrdiff_t>(y) * m_stride + x1, value, static_cast<std::size_t>(x2 - x1 + 1));
}

void CDIBDC::FillAlphaRect(CQMRect rect, std::uint8_t value) {
    if (rect.width < 1) return;
    for (int i = 0; i < rect.height; ++i) FillAlphaRow(rect.x, rect.x + rect.width - 1, rect.y + i, value);
}

// Writes value into the four corners from the rectangle's edge up to and including the arc, and
// leaves the rest of the plane alone. The radius is held to half of the width and height, so
// opposite corners do not run into each other.
void CDIBDC::SetCornerAlpha(std::uint8_t value, int x, int y, int w, int h, int radius) {
    if (radius < 1 || !QM_VERIFY(m_pAlpha)) return;
    const int r = std::min({radius, w / 2, h / 2});
    x += m_origin.x;
    y += m_origin.y;
    const int right = x + w - 1, top = y + r, bottom = y - r + h - 1;
    std::vector<CQMPoint> points;
    BuildQuarterCircle(points, r, true);
    for (const CQMPoint& p : points) {
        // p is an offset from the centre of the corner's circle. With r = 10 the point (6, 8)
        // gives k = 4: five pixels at either side, on rows y + 2 and y + h - 3.
        const int k = r - p.x;
        for (const int row : {bottom + p.y, top - p.y}) {
            if (row < 0 || row >= m_height) continue;
            // Clamped beforehand, since FillAlphaRow would report ends outside the plane.
            FillAlphaRow(std::max(x, 0), std::min(m_stride - 1, x + k), row, value);
            FillAlphaRow(std::max(right - k, 0), std::min(m_stride - 1, right), row, value);
        }
    }
}

void CDIBDC::FillRoundRectAlpha(COLORREF colour, int x, int y, int w, int h, int radius, int percent) {
    FillRect(colour, x, y, w, h);
    if (!QM_VERIFY(m_pAlpha)) return;
    const auto inside = static_cast<std::uint8_t>(percent * 255 / 100);
    // Each pass handles one row of the top corners and its mirror at the bottom, working inwards
    // from both sides at once.
    for (int j = 0; j < radius; ++j) {
        const int dy = radius - j, top = y + j, bottom = y + h - 1 - j;
        int left = x, right = x + w - 1;
        for (int dx = radius; dx >= 1; --dx) {
            // Distance beyond radius + 0.5, in sixteenths of a pixel.
            const int e = ISqrt256(dy * dy + dx * dx) - (16 * radius + 8);
            // Coverage falls over one pixel of distance. For radius 4, dy 4 and dx 3 the distance
            // 5 is 80 sixteenths; less 72 that leaves e = 8 and a coverage of 127.
            const int coverage = e >= 16 ? 0 : e < 1 ? 255 : 255 - 16 * e;
            const auto value = static_cast<std::uint8_t>(coverage * inside / 256);
            for (const int row : {top, bottom}) {
                SetAlphaAt(left, row, value);
                SetAlphaAt(right, row, value);
            }
            ++left;
            --right;
            // The first fully covered pixel ends the edge; the fills below take the row from the
            // next pixel on.
            if (e < 1) break;
        }
        FillAlphaRow(left, right, top, inside);
        FillAlphaRow(left, right, bottom, inside);
    }
    FillAlphaRect(CQMRect(x, y + radius, w, h - 2 * radius), inside);
}

// A 3 by 3 box average. It is collected in a second buffer, so no sum reads a value already
// blurred. The outermost rows and columns are not visited and become 0. A lone 255 spreads as 28
// over its nine cells.
void CDIBDC::BlurAlpha() {
    if (!m_pAlpha) return;
    std::vector<std::uint8_t> blurred(static_cast<std::size_t>(m_stride) * m_height, 0);
    for (int y = 1; y < m_height - 1; ++y)
        for (int x = 1; x < m_stride - 1; ++x) {
            int sum = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) sum += m_pAlpha[(y + dy) * m_stride + x + dx];
            blurred[static_cast<std::size_t>(y) * m_stride + x] = static_cast<std::uint8_t>(sum / 9);
        }
    std::memcpy(m_pAlpha, blurred.data(), blurred.size());
}

namespace {

// The source cells a sampled box covers along one axis, each with its weight in 256ths; a box
// within one cell counts that cell as both of its edges. No allocation: it runs once per pixel.
struct CellSpan {
    int e0, e1, c0, c1;
    template <class Visit>
    void ForEachCell(Visit visit) const {
        // Edges 384 and 896 give cell 1 a weight of 128, cell 2 256 and cell 3 128. When c0 equals
        // c1 the cell is visited twice; its weight is then too large as a length, but the caller
        // divides by the total, so the average is right.
        visit(c0, (c0 + 1) * 256 - e0);
        for (int c = c0 + 1; c < c1; ++c) visit(c, 256);
        visit(c1, e1 - c1 * 256);
    }
};

}  // namespace

std::uint8_t CDIBDC::SampleAlphaArea(int i, int j, int newWidth, int newHeight) {
    if (!QM_VERIFY(m_pAlpha && newWidth > 0 && newHeight > 0)) return 0;
    // Edges in 8.8 fixed point of source pixels.
    const auto span = [](int size, int index, int newSize, int limit) {
        // Shrinking 10 cells to 4, index 1 covers 640 to 1280: half of cell 2 and the whole of
        // cells 3 and 4. The 64-bit product keeps large sizes from overflowing.
        const int e0 = static_cast<int>(static_cast<std::int64_t>(size) * index * 256 / newSize);
        const int e1 = static_cast<int>(static_cast<std::int64_t>(size) * (index + 1) * 256 / newSize);
        // The - 1 keeps a box that ends exactly on a cell border from taking in the next cell,
        // which would lie outside the plane at the far edge.
        int c0 = e0 >> 8, c1 = (e1 - 1) >> 8;
        if (c1 < 0 || c1 >= limit) {
            QMAssert("dibdc", __LINE__, 1);
            c1 = std::clamp(c1, 0, limit - 1);
            c0 = std::min(c0, c1);
        }
        return CellSpan{e0, e1, c0, c1};
    };
    std::int64_t sum = 0, total = 0;
    const CellSpan rows = span(m_height, j, newHeight, m_height), columns = span(m_width, i, newWidth, m_width);
    rows.ForEachCell([&](int row, int rw) {
        columns.ForEachCell([&](int column, int cw) {
            // The product of two 256ths is brought back to 256ths.
            const std::int64_t weight = static_cast<std::int64_t>(cw) * rw >> 8;
            sum += m_pAlpha[static_cast<std::ptrdiff_t>(row) * m_stride + column] * weight;
            total += weight;
        });
    });
    return total > 0 ? static_cast<std::uint8_t>(sum / total) : 0;
}

// Splits the band into a round top end, a straight middle and a round bottom end. The level runs
// linearly from level0 to level1 over all rows, and adjoining parts get the same level at their
// joint, so no step shows.
void CDIBDC::DrawShadowBand(int y, int rows, int topRadius, int bottomRadius, int level0, int level1, int inset,
                            int cornerFlags) {
    if ((level0 < 1 && level1 < 1) || rows <= 0) return;
    topRadius = std::min(topRadius, rows - 1);
    if (topRadius + bottomRadius > rows) {
        // The rounded ends overlap: the top end, then the rest of the band in one.
        const int k = std::min(rows - std::min(bottomRadius, rows / 2), topRadius);
        const int levelK = level0 + (level1 - level0) * k / rows;
        ShadeRoundEnd(y, k, topRadius, level0, levelK, inset, false, cornerFlags & 2, cornerFlags & 4);
        ShadeRoundEnds(y, k, inset, topRadius, rows - k, levelK, level1);
        return;
    }
    const int straight = rows - topRadius;
    // Leaves at least one straight row between the ends, even when the two radii add up to exactly
    // rows.
    bottomRadius = std::min(bottomRadius, straight - 1);
    // With 20 rows, both radii 5 and levels 0 to 100, levelA is 25 and levelB 75; the straight
    // part is the 10 rows from y + 5.
    const int levelA = level0 + (level1 - level0) * topRadius / rows;
    const int levelB = level0 + (rows - bottomRadius) * (level1 - level0) / rows;
    ShadeRoundEnd(y, topRadius, topRadius, level0, levelA, inset, false, cornerFlags & 2, cornerFlags & 4);
    ShadeRoundEnd(y - bottomRadius + rows, bottomRadius, bottomRadius, levelB, level1, inset, true, cornerFlags & 1,
                  cornerFlags & 8);
    ShadeStraightBand(y + topRadius, straight - bottomRadius, levelA, levelB, inset);
}
