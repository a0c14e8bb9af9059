/*
 * Builds a scrolling list of start-time rows and puts them in order again after editing pauses. A
 * row reports a change through the command passing, OnCommand notes the time, and OnIdle calls
 * Resort once things have been quiet long enough. Resort lets the tab sort its start times, then
 * asks it for the new index of each row's start time and moves the row there.
 */
#include "brevant/pages/irrigation/starttimelistwnd.h"

#include <memory>
#include <vector>

#include "brevant/pages/irrigation/irrigationstarttime.h"
#include "brevant/pages/irrigation/irrigationtile.h"
#include "brevant/pages/irrigation/starttimerow.h"
#include "brevant/ui/animationset.h"
#include "brevant/ui/flatlistwnd.h"
#include "brevant/ui/theme.h"
#include "common/listitemat.h"
#include "platform/clock.h"

namespace {

constexpr std::uint32_t kListStyle = 0x414;
constexpr int kRowMargin = 4;

}  // namespace

CStartTimeListWnd::CStartTimeListWnd(CQMWindow* parent, const CQMRect& rect, CQMObList& startTimes)
    : CQMWindow(parent, rect, kKindPlain), m_dwLastChange(platform::TickCount()) {
    m_pList = new CFlatListWnd(this, GetClientRect());
    m_pList->SetCornerRadius(CTheme::CurrentMetric(9));
    m_pList->SetListStyle(kListStyle, 1);
    m_pList->SetFaceColor(CTheme::CurrentColour(2));
    AddChild(m_pList);

    const CQMRect inner = m_pList->GetInnerRect();
    CQMRect slot(inner.x + kRowInset, inner.y + kSpacing + 2, inner.width - 2 * kRowInset, kRowHeight);
    const int count = startTimes.GetCount();
    // Rows that do not fit leave room at the right for the scroll bar. With an inner height of
    // 240, four rows need 200 and fit in 236; five need 250 and do not.
    if (count * kRowHeight > inner.height - 2 * (kSpacing + 1)) slot.width -= CTheme::CurrentMetric(10);
    for (int i = 0; i < count; ++i) {
        CQMRect place = slot;
        place.Inset(0, kRowMargin);
        auto* row = new CStartTimeRow(m_pList, place, *GetListItemAt<CIrrigationStartTime>(startTimes, i));
        // m_rows keeps this order for good: sorting moves the windows, not the entries, so
        // GetRow(0) need not be the top row on screen.
        m_rows.AddTail(row);
        m_pList->AddChild(row);
        slot.y += kRowHeight;
    }
}

CStartTimeRow* CStartTimeListWnd::GetRow(int index) { return GetListItemAt<CStartTimeRow>(m_rows, index); }

CQMWindow* CStartTimeListWnd::SendCommand(int id) {
    OnCommand(id, 1);
    return this;
}

int CStartTimeListWnd::OnCommand(int id, int) {
    if (id == CStartTimeRow::kCmdChanged) {
        m_bChanged = 1;
        // A further change restarts the wait: after changes at 0 and 600 ms, the sort comes once
        // 1600 ms have passed. Rows thus stay put while someone keeps pressing an arrow.
        m_dwLastChange = platform::TickCount();
    }
    return 1;
}

int CStartTimeListWnd::OnIdle(int busy) {
    if (m_bChanged && platform::TickCount() - m_dwLastChange > kResortAfterMs) {
        Resort();
        m_bChanged = 0;
    }
    return CQMWindow::OnIdle(busy);
}

// Each row's picture slides from where it was to the place of its start time in the new order;
// the row windows are there at once.
void CStartTimeListWnd::Resort() {
    CIrrigationTile* tab = CIrrigationTile::Instance();
    if (!tab || !tab->RefreshStartTimes()) return;
    const CQMRect inner = m_pList->GetInnerRect();
    const CQMRect area(m_pList->ToScreenX(inner.x), m_pList->ToScreenY(inner.y), inner.width, inner.height);
    const bool shown = IsOnScreen();
    CAnimationSet set(area, nullptr, nullptr, area, 0);
    std::vector<std::unique_ptr<CDIBDC>> images;
    for (int i = 0; i < m_rows.GetCount(); ++i) {
        CStartTimeRow* row = GetRow(i);
        const CQMRect from = row->GetScreenRect();
        // This must match the placement in the constructor, less the scroll offset. A start time
        // at index 2 in an unscrolled list gets inner.y + 100 + 7.
        const int top = inner.y + tab->IndexOfStartTime(&row->GetStartTime()) * kRowHeight - m_pList->GetScrollPos() +
                        kSpacing + 2 + kRowMargin;
        if (shown) {
            // The picture has to be taken before SetRect moves the row. The vector owns it until
            // Run is done, because the animation set is given a bare pointer.
            images.push_back(row->RenderToImage(0));
            CQMRect to = from;
            // The pictures move in screen coordinates and top is relative to the parent, so just
            // the difference between the two tops is carried over.
            to.y += top - row->GetTop();
            if (images.back()) set.AddMove(images.back().get(), from, to, 0, 0, 0, 0, 100);
        }
        row->SetRect({row->GetLeft(), top, row->GetWidth(), row->GetHeight()});
    }
    if (shown) set.Run();
    m_pList->Invalidate();
}
