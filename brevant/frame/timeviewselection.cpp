// The touch overlay: the cursor strip, the tinted selection and the time boxes at its edges,
// drawn from the plot images onto the screen, only where they changed.
#include <algorithm>

#include "brevant/frame/timeview.h"
#include "brevant/frame/timezoom.h"
#include "brevant/graphics/dibdc.h"
#include "brevant/ui/theme.h"
#include "common/qmassert.h"

namespace {
// Updates the screen during a touch by copying columns from the plain or tinted plot image,
// without drawing the plot again. DrawSelection compares the current range with the one last
// shown, repaints the difference, then stores the new range, draws the boxes and clears old ones.
// Box backgrounds depend on that stored range and on the touch state, so the order of these steps
// matters.
constexpr int kBoxWidth = 75;
constexpr int kBoxHeight = 20;
constexpr int kBoxDistance = 80;
constexpr int kSecondsBelowSpan = 120;
constexpr int kTintOpacity = 128;
constexpr COLORREF kBoxText = RGB(255, 255, 255);
}  // namespace

// Takes window columns, with the end excluded, and cuts them to the inner plot. A missing image or
// an empty range copies nothing.
void CTimeView::CopyPlotColumns(CQMDC* dc, CDIBDC* image, int from, int to) {
    const CQMRect inner = InnerPlotRect();
    from = std::max(from, inner.x);
    to = std::min(to, inner.x + inner.width);
    if (!image || to <= from) return;
    dc->BltFrom(from, inner.y, image, from - GetLabelColumnWidth(), inner.y - m_nTopMargin + m_nScrollOffset,
                to - from, inner.height, 0);
}

void CTimeView::DrawTimeBox(CQMDC* dc, const CQMRect& box, const CQMTime& time) {
    // The text is drawn without a background of its own, so the plot must be put back first or
    // earlier digits would show through.
    RestoreOverlayBox(dc, box);
    dc->SelectFont(LabelFont());
    dc->SetColor(kBoxText);
    dc->DrawText(m_pZoom->SpanMinutes() < kSecondsBelowSpan ? time.TimeText() : time.TimeTextShort(), box, 18);
    m_overlayBoxes.push_back(box);
}

// Splits the box into runs of columns inside and outside the shown selection and copies each from
// the matching image. A box over 100 to 174 with a selection ending before 120 gives a tinted run
// of 20 columns and a plain one of 55.
void CTimeView::RestoreOverlayBox(CQMDC* dc, const CQMRect& box) {
    if (box.y < m_nTopMargin) QMAssert("timeview", 2952, 1);
    if (!m_pPlotImage || !m_pTintedImage) return;
    const int left = GetLabelColumnWidth();
    const int selLeft = left + m_nPrevSelectLeft;
    const int selRight = left + m_nPrevSelectRight;
    const bool tinted = m_nTouchState == kTouchPressed || m_nTouchState == kTouchSelecting;
    for (int x = box.x; x < box.x + box.width;) {
        const bool inside = tinted && x >= selLeft && x < selRight;
        int end = x + 1;
        while (end < box.x + box.width && (tinted && end >= selLeft && end < selRight) == inside) ++end;
        CDIBDC* image = inside ? m_pTintedImage.get() : m_pPlotImage.get();
        // CopyPlotColumns copies the full inner height, so the clip holds it to the box's rows.
        dc->PushClip(box.x, box.y, box.width, box.height);
        CopyPlotColumns(dc, image, x, end);
        dc->PopClip();
        x = end;
    }
}

void CTimeView::DrawSelection() {
    if (!m_pPlotImage || !m_pTintedImage) return;
    int left = std::min(m_nAnchorX, m_nCurrentX);
    int right = std::max(m_nAnchorX, m_nCurrentX);
    // A range is at least one column wide, so it always differs from the empty 0 to 0 set by
    // OnPenDown and the first call draws.
    if (right == left) right = left + 1;
    if (left == m_nPrevSelectLeft && right == m_nPrevSelectRight) return;
    const std::vector<CQMRect> old = std::move(m_overlayBoxes);
    m_overlayBoxes.clear();
    CQMDC screen(this);
    const int l = GetLabelColumnWidth();
    const int prevLeft = m_nPrevSelectLeft;
    const int prevRight = m_nPrevSelectRight;
    if (m_nTouchState == kTouchCursor) {
        const CQMRect inner = InnerPlotRect();
        const int x = l + left - 1;
        const int w = right - left + 1;
        // The cursor strip is composed off screen and shown in one copy, which avoids visible
        // intermediate steps.
        CDIBDC strip(w, inner.height);
        strip.BltFrom(0, 0, m_pPlotImage.get(), x - l, inner.y - m_nTopMargin + m_nScrollOffset, w, inner.height, 0);
        strip.AddColorRoundRect(0, 0, 128, 0, {0, 0, 1, inner.height});
        strip.AddColorRoundRect(0, 0, 128, 0, {w - 1, 0, 1, inner.height});
        if (w > 2) strip.AddColorRoundRect(100, 100, 255, 0, {1, 0, w - 2, inner.height});
        strip.FillRectAlpha({0, 0, w, inner.height}, ToRGB565(CTheme::CurrentColour(17)), kTintOpacity);
        if (prevRight > prevLeft) {
            // Restores what the old strip covered on either side of the new one. Going from 50 to
            // 53, the new strip starts at 52, so columns 49 to 51 are restored and the right part
            // is empty.
            CopyPlotColumns(&screen, m_pPlotImage.get(), l + prevLeft - 1, std::min(x, l + prevRight + 1));
            CopyPlotColumns(&screen, m_pPlotImage.get(), std::max(x + w, l + prevLeft - 1), l + prevRight + 1);
        }
        // The strip starts one column before the range and can reach the frame, which the clip
        // protects.
        screen.PushClip(inner.x, inner.y, inner.width, inner.height);
        screen.BltFrom(x, inner.y, &strip, 0, 0, w, inner.height, 0);
        screen.PopClip();
    } else {
        // Only the columns that entered or left the selection.
        const int from = std::min(prevRight > prevLeft ? prevLeft : left, left);
        const int to = std::max(prevRight, right);
        // Growing from 40-60 to 40-70 tints 60 to 69; shrinking to 40-50 puts the plain plot back
        // on 50 to 59.
        for (int c = from; c < to; ++c) {
            const bool now = c >= left && c < right;
            const bool before = c >= prevLeft && c < prevRight;
            if (now != before) CopyPlotColumns(&screen, now ? m_pTintedImage.get() : m_pPlotImage.get(), l + c, l + c + 1);
        }
    }
    // Stored before any box is drawn, because RestoreOverlayBox picks plain or tinted columns from
    // these fields.
    m_nPrevSelectLeft = left;
    m_nPrevSelectRight = right;
    // The time boxes at the edges; the cursor has the right one only.
    const int plotLast = m_width - m_nRightMargin - 1;
    const int top = m_nTopMargin + 2;
    CQMRect rightBox{l + right + 5, top, kBoxWidth, kBoxHeight};
    // Near the right end the box moves to the left of its edge: with plotLast 799 and the edge at
    // 730, 735 exceeds 719 and becomes 650.
    if (rightBox.x > plotLast - kBoxDistance) rightBox.x = l + right - kBoxDistance;
    if (m_nTouchState != kTouchCursor) {
        CQMRect leftBox{l + left - kBoxDistance, top, kBoxWidth, kBoxHeight};
        if (leftBox.x < 0) leftBox.x = l + left;
        DrawTimeBox(&screen, leftBox, XToTime(l + left));
        // A narrow selection can make the boxes overlap, so the right one drops a row.
        if (rightBox.Intersects(&leftBox)) rightBox.y += kBoxHeight;
    }
    DrawTimeBox(&screen, rightBox, XToTime(l + right));
    if (m_nTouchState == kTouchCursor) {
        const CQMRect inner = InnerPlotRect();
        screen.PushClip(inner.x, inner.y, inner.width, inner.height);
        DrawCursorValues(&screen, l + left, 0, m_overlayBoxes, m_nTopMargin, m_height - m_nAxisHeight - 1);
        screen.PopClip();
    }
    // An old box at exactly the place of a new one has already been redrawn; restoring it would
    // erase the new text.
    for (const CQMRect& box : old) {
        bool kept = false;
        for (const CQMRect& now : m_overlayBoxes) kept = kept || now == box;
        if (!kept) RestoreOverlayBox(&screen, box);
    }
}
