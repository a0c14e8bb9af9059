// The playback cursor of the recorder's time line and the drag that seeks with it.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "brevant/graphics/dibdc.h"
#include "brevant/pages/video/recorderwnd.h"
#include "brevant/pages/video/recordertimeview.h"
#include "brevant/ui/windowhost.h"
#include "platform/windowmessage.h"

// During a drag only the state is taken over, so that playback reports don't pull the cursor away
// from the pen.
void CRecorderTimeView::SetCursor(const CQMTime& time, int state) {
    const int oldState = m_nState;
    if (state >= 0) m_nState = state;
    if (m_bDragging) return;
    const int oldX = GetCursorX();
    m_cursorTime = time;
    const int x = GetCursorX();
    // The first position is always centred; later ones only when the cursor comes within ten
    // pixels of an edge. In a view 800 wide, x 10 to 789 just redraws the strip.
    if (x < kEdgePixels || x >= m_width - kEdgePixels || !m_bPositioned) {
        m_bPositioned = 1;
        ScrollToTime(time);
        return;
    }
    if (x != oldX || m_nState != oldState) RedrawStrip(oldX, x);
}

void CRecorderTimeView::RedrawStrip(int x1, int x2) {
    // The cursor box reaches one pixel less than this to either side. With an extent of 50, a move
    // from 100 to 130 redraws 50 to 180, which covers both the old and the new box.
    const int half = CursorExtent();
    const int left = std::min(x1, x2) - half, right = std::max(x1, x2) + half;
    if (g_pMainWnd) g_pMainWnd->InvalidateRect({ToScreenX(left), ToScreenY(0), right - left, CursorExtent()}, 0);
}

void CRecorderTimeView::Draw(CQMDC* dc) {
    CTimeView::Draw(dc);
    DrawCursor(dc);
}

// A translucent box of the view's face over the plot with a light line at the playback time.
void CRecorderTimeView::DrawCursor(CQMDC* dc) {
    CDIBDC* plot = GetPlotImage();
    const int p = CursorExtent();
    const int width = 2 * (p - 1), height = p - 9;
    if (!plot || width <= 0 || height <= 0) return;
    CDIBDC box(width, height);
    const int x = GetCursorX() - width / 2;
    // The plot image starts below the top margin, so the margin is taken off the source row.
    box.BltFrom(0, 0, plot, x, kCursorTop - GetTopMargin(), width, height, 0);
    // Row by row, so that the corners round off.
    const int radius = std::min({kCursorRadius, width / 2, height / 2});
    for (int row = 0; row < height; ++row) {
        const int fromEdge = std::min(row, height - 1 - row);
        int inset = 0;
        if (fromEdge < radius) {
            // Measured from the middle of the pixel row: with radius 10 the outermost row has dy
            // 9.5 and an inset of 7, the tenth row dy 0.5 and no inset.
            const double dy = radius - fromEdge - 0.5;
            inset = radius - static_cast<int>(std::sqrt(static_cast<double>(radius) * radius - dy * dy) + 0.5);
        }
        box.FillRectAlpha({inset, row, width - 2 * inset, 1}, ToRGB565(m_faceColor), kCursorAlpha);
    }
    box.FillRectAlpha({width / 2, 0, 1, height}, ToRGB565(kCentreLineColour), kCentreLineAlpha);
    // One pixel inside the view on either side.
    const int from = std::max(x, 1), to = std::min(x + width, m_width - 1);
    if (to > from) dc->BltFrom(from, kCursorTop, &box, from - x, 0, to - from, height, 0);
}

int CRecorderTimeView::OnPenDown(int x, int y, int keyState) {
    CQMPoint c;
    ScreenToClient(&c, x, y);
    if (!m_bShown || !IsInPlot(c.x, c.y)) return CQMWindow::OnPenDown(x, y, keyState);
    if (m_bDragging) return 1;
    const int distance = c.x - GetCursorX();
    // A pen near the cursor keeps its distance, so the cursor doesn't jump: with an extent of 50,
    // a cursor at 300 and a pen at 320 the offset is 20. A pen at 400 is too far off, and the
    // cursor moves to it.
    m_nGrabOffset = std::abs(distance) < CursorExtent() - 3 ? distance : 0;
    SendCommand(CRecorderWnd::kCommandPause);
    // The flag has to be set and the touching bit added before OnPenMove, which would otherwise
    // pass the call to the base view or end the drag.
    m_bDragging = 1;
    OnPenMove(x, y, keyState | static_cast<int>(platform::kPenTouching));
    return 1;
}

int CRecorderTimeView::OnPenMove(int x, int y, int keyState) {
    if (!m_bDragging) return CTimeView::OnPenMove(x, y, keyState);
    // A move without contact means the pen was lifted, so the drag ends even if no OnPenUp came.
    if (!(static_cast<std::uint64_t>(keyState) & platform::kPenTouching)) {
        EndDrag();
        return 1;
    }
    CQMPoint c;
    ScreenToClient(&c, x, y);
    const int oldX = GetCursorX();
    m_cursorTime = XToTime(c.x - m_nGrabOffset);
    RedrawStrip(oldX, GetCursorX());
    m_pOwner->Seek(m_cursorTime);
    return 1;
}

int CRecorderTimeView::OnPenUp(int x, int y, int keyState) {
    if (!m_bDragging) return CTimeView::OnPenUp(x, y, keyState);
    EndDrag();
    return 1;
}

void CRecorderTimeView::EndDrag() {
    // From here on SetCursor moves the cursor again.
    m_bDragging = 0;
    Invalidate();
}
