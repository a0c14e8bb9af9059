// The on/off bands of state series, stacked on the plot's bottom.
#include <algorithm>
#include <climits>

#include "brevant/frame/timestateseries.h"
#include "brevant/frame/timeview.h"
#include "brevant/graphics/colorfunctions.h"
#include "brevant/graphics/dibdc.h"
#include "brevant/ui/theme.h"

namespace {
// Lays out the state bands and paints the intervals of a series into them. The label and plot
// rectangles of a band both start from its band rectangle, so they follow its count and height.
// Interval times become columns clamped to the target rectangle, then go to a fill that reuses
// gradient tiles cached in the view.
constexpr int kTileWidth = 200;
}

CQMRect& CTimeView::GetStateBandRect(CQMRect& out, int index) const {
    const int n = GetStateBandCount();
    if (n < 1) return out = {0, 0, 0, 0};
    // Integer division leaves spare rows above the first band: 100 rows for 3 bands give 33 each,
    // with one row over.
    const int height = UseCompactBands() ? LabelRowHeight() : GetPlotHeight() / n;
    const int plotBottom = m_nTopMargin + GetPlotHeight();
    return out = {0, plotBottom - (n - index) * height, m_width - m_nRightMargin, height};
}

CQMRect& CTimeView::GetBandLabelRect(CQMRect& out, int index) const {
    CQMRect band;
    GetStateBandRect(band, index);
    const int inset = CTheme::CurrentMetric(39);
    return out = {band.x + inset, band.y + inset, GetLabelColumnWidth() - 2 * inset, band.height - 2 * inset};
}

CQMRect& CTimeView::GetBandPlotRect(CQMRect& out, int index) const {
    CQMRect band;
    GetStateBandRect(band, index);
    // Keeps one row free above the fill and two below, so neighbouring bands stay apart.
    return out = {GetLabelColumnWidth(), band.y + 1, GetPlotWidth(), band.height - 3};
}

void CTimeView::DrawStateSeries(CQMDC* dc, const CTimeStateSeries& series, const CQMRect& rect) {
    int drawnEnd = INT_MIN;
    for (int i = 0; i < series.GetCount(); ++i) {
        const int xs = std::clamp(TimeToX(CQMTime(series.GetStart(i))), rect.x, rect.x + rect.width);
        const int xe = std::clamp(TimeToX(CQMTime(series.GetEnd(i))), rect.x, rect.x + rect.width);
        // Skips an interval that ends in a column already reached, so many short ones sharing a
        // pixel cost one fill.
        if (xe <= drawnEnd) continue;
        FillBand(dc, series.GetColour(), xs, rect.y, std::max(xe - xs, 1), rect.height);
        drawnEnd = xe;
    }
}

void CTimeView::FillBand(CQMDC* dc, COLORREF colour, int x, int y, int width, int height) {
    if (height < 1 || width < 1) return;
    // Looking up a new colour and height inserts an empty pointer, which is filled in place.
    std::unique_ptr<CDIBDC>& tile = m_bandTiles[{colour, height}];
    if (!tile) {
        tile = std::make_unique<CDIBDC>(kTileWidth, height);
        tile->FillGradient({0, 0, kTileWidth, height}, BlendColorPercent(colour, m_faceColor, 45),
                           BlendColorPercent(colour, m_faceColor, 65), 1, nullptr);
    }
    // A width of 450 takes pieces of 200, 200 and 50.
    for (int done = 0; done < width; done += kTileWidth)
        dc->BltFrom(x + done, y, tile.get(), 0, 0, std::min(kTileWidth, width - done), height, 0);
    dc->DrawFrame(colour, x, y, width, height);
}
