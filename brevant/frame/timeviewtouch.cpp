// Touch in the plot: a press held still becomes the cursor, a quick drag selects a range to show.
#include <algorithm>
#include <cstdlib>

#include "brevant/frame/timeview.h"
#include "common/tickdifference.h"
#include "platform/clock.h"

namespace {
// Turns pen events into a touch state and a column range counted from the label column, and has
// DrawSelection show it. A press starts the range, moves extend it or carry the cursor, and the
// release either restores the view or shows the chosen times. Events outside a touch go to the
// base window.
constexpr int kPenDownKey = 0x1;
}

bool CTimeView::IsInPlot(int x, int y) const {
    return x >= GetLabelColumnWidth() && x <= m_width - m_nRightMargin - 1 && y >= m_nTopMargin &&
           y <= m_height - m_nAxisHeight - 1;
}

int CTimeView::OnPenDown(int x, int y, int keyState) {
    CQMPoint p;
    ScreenToClient(&p, x, y);
    if (m_nTouchState != kTouchIdle || !IsShown() || !IsInPlot(p.x, p.y)) return CQMWindow::OnPenDown(x, y, keyState);
    m_dwPressTick = platform::TickCount();
    // Takes legend and track pixels off the plot before the overlay is drawn on it.
    RefreshOverlays();
    m_nAnchorX = m_nCurrentX = p.x - GetLabelColumnWidth();
    m_nTouchState = kTouchPressed;
    m_nPrevSelectLeft = m_nPrevSelectRight = 0;
    DrawSelection();
    return 1;
}

int CTimeView::OnPenMove(int x, int y, int keyState) {
    if (m_nTouchState == kTouchIdle) return CQMWindow::OnPenMove(x, y, keyState);
    // A move without the pen down means the release was missed, so the touch ends without choosing
    // a range.
    if (!(keyState & kPenDownKey)) {
        m_nTouchState = kTouchIdle;
        Invalidate();
        return 1;
    }
    CQMPoint c;
    ScreenToClient(&c, x, y);
    if (c.x <= 0 || c.x >= m_width) return 1;
    const int left = GetLabelColumnWidth();
    const int p = std::clamp(c.x, left + 1, m_width - m_nRightMargin) - left;
    // Speed decides: the pen has to pass the distance within the time limit, and later movement
    // alone doesn't start a selection.
    if (m_nTouchState == kTouchPressed && TicksSince(m_dwPressTick) < kSelectWithinMs &&
        std::abs(p - m_nAnchorX) > kSelectMovePixels)
        m_nTouchState = kTouchSelecting;
    // The stored column stays as it was, so slow one-column moves add up until they count.
    if (std::abs(p - m_nCurrentX) < 2) return 1;
    m_nCurrentX = p;
    // The anchor follows the cursor, which keeps its range one column wide.
    if (m_nTouchState == kTouchCursor) m_nAnchorX = p;
    DrawSelection();
    return 1;
}

int CTimeView::OnPenUp(int x, int y, int keyState) {
    if (m_nTouchState == kTouchIdle) return CQMWindow::OnPenUp(x, y, keyState);
    // Saved because the state is reset before the decision below needs it.
    const int state = m_nTouchState;
    m_nTouchState = kTouchIdle;
    if (m_pPlotImage) {
        CQMDC screen(this);
        CopyPlotColumns(&screen, m_pPlotImage.get(), GetLabelColumnWidth(), m_width - m_nRightMargin);
    }
    m_overlayBoxes.clear();
    const int left = GetLabelColumnWidth();
    const int right = std::max(m_nAnchorX, m_nCurrentX);
    const int first = std::min(m_nAnchorX, m_nCurrentX);
    const CQMTime tRight = XToTime(left + right);
    const CQMTime tLeft = XToTime(left + first);
    CQMTime oneMinuteOn = tLeft;
    oneMinuteOn.AddMinutes(kMinSelectionMinutes);
    if (state == kTouchCursor || right - first < kMinSelectionPixels || tRight < oneMinuteOn) {
        EndTouchUnchanged();
        return 1;
    }
    CQMTime shortest = tLeft;
    shortest.AddMinutes(kMinRangeMinutes);
    // A range that is too short keeps its start and is extended at its end.
    ShowRange(tLeft, std::max(tRight, shortest));
    return 1;
}

void CTimeView::EndTouchUnchanged() {
    m_bOverlayRefresh = 1;
    InvalidatePlot();
}
