/*
 * Fills and draws the call log as a text list with four columns. Load turns the reply into items,
 * newest first, and marks the layout as out of date; DrawItem later paints one row from the texts
 * its item holds. Neither Load nor the drawing code asks for a repaint, so whoever calls Load has
 * to do that.
 */
#include "brevant/pages/messaging/callloglist.h"

#include "brevant/graphics/qmdc.h"
#include "brevant/pages/messaging/calllogitem.h"
#include "brevant/ui/qmscrollbar.h"
#include "brevant/ui/theme.h"

namespace {

constexpr int kCornerRadiusMetric = 9;
constexpr int kRowSpacingMetric = 38;
constexpr int kTextInset = 5;
constexpr int kTextFormat = 17;  // left, centred down

}  // namespace

CCallLogList::CCallLogList(CQMWindow* parent, const CQMRect& rect) : CTextListWnd(parent, rect, kNoCommand) {
    SetListStyle(kListStyle, 1);
    SetCornerRadius(CTheme::CurrentMetric(kCornerRadiusMetric));
    SetTitleBandHeight(CTheme::CurrentMetric(kRowSpacingMetric));
    SetEmptyText(CQMString("No Records", "Messaging"), m_nFontSize);
}

void CCallLogList::Load(CQMMSG& reply) {
    RemoveAll(0);
    // The last call of the reply on top; rows count from the top.
    for (const CCallLogTexts& texts : ReadCallLog(reply)) Items().AddHead(new CCallLogItem(0, texts));
    // Each item was added at the head with index 0, so the numbers are given in a second pass:
    // calls A, B, C in the reply become C = 0, B = 1, A = 2.
    int row = 0;
    for (CQMArrayItem* p = Items().Head(); p; p = p->next) static_cast<CListItem*>(p)->index = row++;
    m_bLayoutDirty = 1;
}

void CCallLogList::DrawItem(CQMDC* dc, CListItem* listItem, int top, int bottom) {
    const CCallLogTexts& texts = static_cast<CCallLogItem*>(listItem)->GetTexts();
    dc->SelectFont(m_nFontSize);
    dc->SetColor(m_textColor);
    // The text starts clear of the rounded corner. With a radius of 10 and a list 800 wide, x0 is
    // 15 and the area 770; time, date and first take 125, 125 and 200 from the right, which leaves
    // 320 for second.
    const int x0 = m_nCornerRadius + kTextInset;
    // The bottom is the last pixel line of the row, hence the 1: top 0 and bottom 39 make a height
    // of 40.
    CQMRect area(x0, top, m_width - 2 * x0, bottom - top + 1);
    const CQMRect time = area.BreakOffRight(kTimeWidth, 0);
    const CQMRect date = area.BreakOffRight(kDateWidth, 0);
    const CQMRect first = area.BreakOffRight(kFirstWidth, 0);
    dc->DrawText(texts.time, time, kTextFormat);
    dc->DrawText(texts.date, date, kTextFormat);
    dc->DrawText(texts.first, first, kTextFormat);
    dc->DrawText(texts.second, area, kTextFormat);
}

CQMScrollBar* CCallLogList::CreateScrollBarWindow(CQMWindow* parent, const CQMRect& rect) {
    CQMScrollBar* bar = CTextListWnd::CreateScrollBarWindow(parent, rect);
    if (bar) bar->SetBackColor(GetBackColor());
    return bar;
}
