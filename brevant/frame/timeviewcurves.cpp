// The curves of value series over the plot.
#include <algorithm>

#include "brevant/frame/timevalueseries.h"
#include "brevant/frame/timeview.h"
#include "brevant/frame/timezoom.h"
#include "brevant/graphics/colorfunctions.h"
#include "brevant/graphics/dibdc.h"

namespace {
// Draws a series as segments between neighbouring samples, optionally tints the area between curve
// and a base row, and closes that area with darker edge lines. Columns come from the series, which
// recomputes them when its window differs from the zoom; rows are worked out here for each
// segment.
constexpr int kFarLeft = -1500;  // positions far outside the plot, kept within drawing range
constexpr int kFarRight = 2300;
constexpr int kFillOpacity = 64;
constexpr int kFillNone = 2;
}  // namespace

void CTimeView::DrawValueSeries(CQMDC* dc, CTimeValueSeries& series, COLORREF colour, int smooth, int fillMode,
                                int fillTop, int fillBottom, int yOffset) {
    if (!series.GetPositionWindow().IsSame(*m_pZoom)) series.ComputeX(*this);
    const int n = series.GetCount();
    if (n < 2) return;
    const int left = GetLabelColumnWidth();
    const int last = m_width - m_nRightMargin - 1;
    CDIBDC* image = dc->GetDIB();
    const int fillY = fillMode == 1 ? fillBottom : fillTop;
    // A value at or beyond a range limit is flagged and placed on fillBottom: with limits 0 and
    // 100, both 0 and 100 are flagged, 99 is not.
    auto yOf = [&](int i, bool& atEnd) {
        const int v = series.GetSampleValue(i);
        atEnd = v <= m_nValueMin || v >= m_nValueMax;
        return atEnd ? fillBottom : ValueToY(v) + (i > 0 ? yOffset : 0);
    };
    auto xOf = [&](int i) { return std::clamp(series.GetSampleX(i), kFarLeft, kFarRight); };
    for (int i = 1; i < n; ++i) {
        bool endA = false;
        bool endB = false;
        const int x1 = xOf(i - 1);
        const int x2 = std::min(xOf(i), last);
        const int y1 = yOf(i - 1, endA);
        const int y2 = yOf(i, endB);
        // Two flagged ends leave a gap in the curve, while one flagged end still draws a line to
        // or from fillBottom.
        if (x2 < left || x1 > last || (endA && endB)) continue;
        if (smooth && image)
            image->DrawSmoothLine(colour, 255, x1, y1, x2, y2);  // it applies the image's origin itself
        else
            dc->DrawLine(colour, x1, y1, x2, y2, 1);
        if (fillMode == kFillNone || !image) continue;
        for (int x = std::max(x1, left); x <= x2; ++x) {
            // From (10,50) to (20,30), column 15 gets row 40. The test for equal columns avoids a
            // division by zero.
            const int y = x2 == x1 ? y2 : y1 + (y2 - y1) * (x - x1) / (x2 - x1);
            // The curve's own row and the base row stay untinted: rows 40 and 100 tint 41 to 99.
            const int top = std::min(y, fillY) + 1;
            const int bottom = std::max(y, fillY);
            if (bottom > top) image->FillRectAlpha({x, top, 1, bottom - top}, ToRGB565(colour), kFillOpacity);
        }
    }
    if (fillMode == kFillNone) return;
    // Close the tinted area at the label column and after the last sample.
    const COLORREF edge = ScaleColor(0.6, colour);
    bool atEnd = false;
    const int lastX = std::min(xOf(n - 1), last);
    if (xOf(0) < left) dc->DrawLine(edge, left, fillY, left, yOf(0, atEnd), 1);
    dc->DrawLine(edge, lastX, fillY, lastX, yOf(n - 1, atEnd), 1);
}
