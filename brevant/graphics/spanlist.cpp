/*
 * Collects the pixels of a filled shape as horizontal runs held in three parallel arrays. Runs
 * enter through AddSpan, which drops empty ones and keeps count equal to the array sizes, so the
 * shape builders may pass it widths of zero. Both rounded-corner builders clamp the radius, take
 * the arc from CornerRows and add the straight rows separately.
 */
#include "brevant/graphics/spanlist.h"

#include <algorithm>

#include "brevant/graphics/dibdc.h"
#include "common/qmassert.h"

namespace {

// Lists grow in steps of this many spans.
constexpr int kGrowth = 128;

}  // namespace

CSpanList::CSpanList(int flag_, int capacity) : flag(flag_) {
    if (capacity > 0) {
        x.reserve(capacity);
        y.reserve(capacity);
        length.reserve(capacity);
    }
}

void CSpanList::AddSpan(int sx, int sy, int n) {
    if (n <= 0) return;
    // Room is judged from x alone, because the three arrays are reserved and extended together.
    if (x.capacity() < x.size() + 1) {
        const std::size_t grown = x.capacity() + kGrowth;
        x.reserve(grown);
        y.reserve(grown);
        length.reserve(grown);
    }
    x.push_back(sx);
    y.push_back(sy);
    length.push_back(n);
    ++count;
}

void CSpanList::GetBounds(CQMRect* out) const {
    if (count == 0) {
        *out = CQMRect(0, 0, 0, 0);
        return;
    }
    // right and bottom are inclusive until the final subtraction: a run at 3 of length 5 gives
    // right 7 and width 7 - 3 + 1 = 5.
    int left = x[0], top = y[0], right = x[0] + length[0] - 1, bottom = y[0];
    for (int i = 1; i < count; ++i) {
        left = std::min(left, x[i]);
        top = std::min(top, y[i]);
        right = std::max(right, x[i] + length[i] - 1);
        bottom = std::max(bottom, y[i]);
    }
    *out = CQMRect(left, top, right - left + 1, bottom - top + 1);
}

void CSpanList::Append(const CSpanList& other) {
    for (int i = 0; i < other.count; ++i) AddSpan(other.x[i], other.y[i], other.length[i]);
}

void CSpanList::Transform(int width, int height, bool mirror, bool flip) {
    if (flip) {
        // Reversing the order keeps a list that ran top to bottom running that way once its rows
        // are turned over.
        std::reverse(x.begin(), x.end());
        std::reverse(y.begin(), y.end());
        std::reverse(length.begin(), length.end());
        for (int& row : y) row = height - row - 1;
    }
    // The old last pixel becomes the first: with width 20, a run at 2 of length 5 covers 2 to 6
    // and moves to 20 - 2 - 5 = 13.
    if (mirror)
        for (int i = 0; i < count; ++i) x[i] = width - x[i] - length[i];
}

namespace {

// One point per row of the corner's quarter circle, from its top down.
std::vector<CQMPoint> CornerRows(int radius, bool shrink) {
    std::vector<CQMPoint> points;
    CDIBDC::BuildCornerPoints(points, radius, true, 0);
    if (shrink) CDIBDC::InsetCornerPoints(points);
    return points;
}

// Callers unpack this by position, so the field order must match the initialiser in
// RoundedCorners.
struct Corners {
    bool upperLeft, upperRight, lowerLeft, lowerRight;
};

// Style 0 rounds the top corners, 1 the bottom, 2 the left, 3 the right, others all four.
Corners RoundedCorners(int style) {
    const bool all = style < 0 || style > 3;
    return {all || style == 0 || style == 2, all || style == 0 || style == 3, all || style == 1 || style == 2,
            all || style == 1 || style == 3};
}

}  // namespace

void CSpanList::AddRoundRect(int W, int H, int b, int r, int style, int shrink) {
    if (flag != 0) QMAssert("shadepoly", 424, 1);
    // With W 20, H 10 and b 1, r is at most 3; then m is 4 and e is 5, so the upper and lower arcs
    // meet without sharing a row.
    r = std::min(r, (std::min(W, H) - 2 * b) / 2 - 1);
    const std::vector<CQMPoint> points = CornerRows(r, shrink != 0);
    const int m = b + r, e = H - b - r - 1;
    if (style >= 4 && style <= 7) {
        // Built as the bottom-right corner, then turned to its place.
        CSpanList corner;
        for (int row = b; row < e; ++row) corner.AddSpan(b, row, W - 2 * b);
        for (const CQMPoint& p : points) corner.AddSpan(b, e + p.y, W - 2 * b - (r - p.x));
        // Style 4 mirrors, 6 flips, 5 does both and 7 stays. The separate list keeps this turn
        // away from spans added earlier.
        corner.Transform(W, H, style == 4 || style == 5, style == 5 || style == 6);
        Append(corner);
        return;
    }
    const auto [upperLeft, upperRight, lowerLeft, lowerRight] = RoundedCorners(style);
    for (const CQMPoint& p : points) {
        const int x0 = m - p.x;
        const auto row = [&](int at, bool left, bool right) {
            const int from = left ? x0 : b, to = right ? W - 1 - x0 : W - 1 - b;
            AddSpan(from, at, to - from + 1);
        };
        row(m - p.y, upperLeft, upperRight);
        row(e + p.y, lowerLeft, lowerRight);
    }
    for (int row = m + 1; row < e; ++row) AddSpan(b, row, W - 2 * b);
}

void CSpanList::AddCornerAreas(int W, int H, int b, int r, int style) {
    if (flag != 0) QMAssert("shadepoly", 320, 1);
    if (style == 0 || style == 1)
        r = std::min(r, (W - 2 * b) / 2 - 1);
    else if (style == 2 || style == 3)
        r = std::min(r, (H - 2 * b) / 2 - 1);
    else
        r = std::min(r, (std::min(W, H) - 2 * b) / 2);
    for (int row = 0; row < b; ++row) AddSpan(0, row, W);
    for (int row = H - 1; row >= H - b; --row) AddSpan(0, row, W);
    const auto [upperLeft, upperRight, lowerLeft, lowerRight] = RoundedCorners(style);
    const int m = b + r, e = H - b - r - 1;
    // In styles 0 and 1 an inner width below two pixels makes r negative; only the side borders
    // are then left to add.
    if (r < 0) {
        for (int row = b; row < H - b; ++row) {
            AddSpan(0, row, b);
            AddSpan(W - b, row, b);
        }
        return;
    }
    for (const CQMPoint& p : CornerRows(r, false)) {
        const int w = m - p.x;  // an unrounded corner keeps the border's width
        const auto row = [&](int at, bool left, bool right) {
            AddSpan(0, at, left ? w : b);
            const int n = right ? w : b;
            AddSpan(W - n, at, n);
        };
        row(m - p.y, upperLeft, upperRight);
        // With H 11, b 0 and r 5, both m and e are 5, so the row for p.y 0 would otherwise be
        // added twice.
        if (e + p.y != m - p.y) row(e + p.y, lowerLeft, lowerRight);
    }
    for (int row = m + 1; row < e; ++row) {
        AddSpan(0, row, b);
        AddSpan(W - b, row, b);
    }
}
