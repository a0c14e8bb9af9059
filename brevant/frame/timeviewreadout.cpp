// The value readouts beside the cursor.
#include "brevant/frame/timevalueseries.h"
#include "brevant/frame/timeview.h"
#include "brevant/graphics/fontserver.h"

namespace {
// Draws one value as a framed text box next to the cursor and records its rectangle. The list of
// boxes is shared between calls, so a later readout moves away from earlier ones, and a box
// without room is dropped without being recorded.
constexpr int kReadoutFont = 24;
constexpr int kCursorGap = 10;
constexpr int kMoveDown = 6;
constexpr int kMoveUp = 18;
constexpr int kBoxGap = 2;
}  // namespace

void CTimeView::DrawReadout(CQMDC* dc, const CTimeValueSeries& series, COLORREF colour, int cursorX, int rightSide,
                            std::vector<CQMRect>& boxes, int topLimit, int bottomLimit) {
    int value = 0;
    int y = 0;
    if (!ValueAtTime(series, XToTime(cursorX), value, y)) return;
    const CQMString text = FormatValue(value);
    const CTextExtent extent = g_pFontServer ? g_pFontServer->GetTextExtent(kReadoutFont, text) : CTextExtent{};
    CQMRect box{0, y, extent.width + 10, extent.height};
    box.x = rightSide ? cursorX + kCursorGap : cursorX - kCursorGap - box.width;
    auto fits = [&] {
        return box.y > topLimit && box.y + box.height - 1 < bottomLimit && box.x > GetLabelColumnWidth() &&
               box.x + box.width - 1 < m_width - m_nRightMargin;
    };
    // Tested at the value's own row, before the vertical shift.
    if (!fits()) return;
    // Shifts towards the middle of the range: with limits 20 and 220, row 50 moves down 6 and row
    // 150 up 18.
    box.y += (y - topLimit) < (bottomLimit - topLimit) / 2 ? kMoveDown : -kMoveUp;
    // Past the cursor and on while it meets an earlier box, as long as there is room.
    const int step = (rightSide ? -1 : 1) * (box.width + kBoxGap);
    auto meets = [&] {
        for (const CQMRect& other : boxes)
            if (box.Intersects(&other)) return true;
        return false;
    };
    // Each move goes the same way, so the loop ends at a free place or at the plot's edge.
    while (meets()) {
        box.x += step;
        if (!fits()) return;
    }
    RestoreOverlayBox(dc, box);
    dc->SelectFont(kReadoutFont);
    dc->SetColor(colour);
    dc->DrawText(text, box, 18);
    dc->DrawFrame(colour, box);
    boxes.push_back(box);
}
