/*
 * Shows a tab group's name with a row of dots below it, one slot for each item, and selects the
 * group when touched. The button listens to the group's items; a change merely marks a dot in
 * m_dirty, and the next idle pass has the strip repaint the marked places. Draw and OnIdle both
 * take positions from GetDotRect, so they agree on where a dot is.
 */
#include "brevant/frame/groupbutton.h"

#include <algorithm>

#include "brevant/frame/groupstrip.h"
#include "brevant/frame/maintab.h"
#include "brevant/frame/maintabgroup.h"
#include "brevant/frame/tabitem.h"
#include "brevant/graphics/dibdc.h"
#include "brevant/ui/theme.h"

namespace {

constexpr int kCellWidth = 20;
constexpr int kNameFormat = 18;

}  // namespace

CGroupButton::CGroupButton(CGroupStrip* strip, const CQMRect& rect, CMainTab* tab, int groupIndex)
    : CQMWindow(strip, rect, kKindPlain),
      m_pStrip(strip),
      m_pTab(tab),
      m_pGroup(tab->GetGroup(groupIndex)),
      m_nGroupIndex(groupIndex),
      m_dirty(ItemCount(), false) {
    // m_dirty got its size from the count just now, so the group must not grow while the button
    // lives.
    ForEachItem([this](int, CTabItem* item) { item->AddSink(this); });
}

CGroupButton::~CGroupButton() {
    ForEachItem([this](int, CTabItem* item) { item->RemoveSink(this); });
}

int CGroupButton::ItemCount() const { return m_pGroup ? std::max(m_pGroup->count, 0) : 0; }

template <typename Call>
void CGroupButton::ForEachItem(Call call) const {
    // A missing item is skipped but keeps its index, so later dots do not move up.
    for (int i = 0; i < ItemCount(); ++i)
        if (CTabItem* item = m_pTab->GetItem(m_pGroup->first + i)) call(i, item);
}

CQMRect CGroupButton::GetDotRect(int i) const {
    const int n = ItemCount();
    if (i < 0 || i >= n) return {0, 0, 0, 0};
    int cell = 0;
    // Width 200 with 4 items gives cells of 20 starting at 60; width 100 with 5 gives (100 - 20) /
    // 5 = 16 starting at 10.
    if (n * kCellWidth < m_width) {
        cell = std::min(n * kCellWidth, m_width - kCellWidth) / n;
    } else {
        cell = (m_width - kCellWidth) / n;
    }
    const int left = (m_width - cell * n) / 2;
    CQMRect dot(left + i * cell, m_height / 2, cell, m_height / 4);
    // A fifth of the cell either side keeps neighbouring dots apart.
    const int trim = std::max(cell / 5, 1);
    dot.Inset(trim, 0);
    // With cells of 1 or 2 pixels the trim leaves nothing, and callers skip the empty rectangle.
    return dot.IsEmpty() ? CQMRect{0, 0, 0, 0} : dot;
}

void CGroupButton::OnItemChanged(int index) {
    // A hidden button needs no mark, since Draw reads the items afresh.
    if (!IsShown() || !m_pGroup || !m_pGroup->Contains(index)) return;
    m_dirty[index - m_pGroup->first] = true;
}

bool CGroupButton::HasDirtyDots() const { return std::find(m_dirty.begin(), m_dirty.end(), true) != m_dirty.end(); }

void CGroupButton::Draw(CQMDC* dc) {
    if (!m_pGroup) return;
    dc->SelectFont(m_height / 3);
    dc->SetColor(CTheme::CurrentColour(3));
    dc->DrawText(m_pGroup->name, {0, 0, m_width, m_height / 2}, kNameFormat);
    CDIBDC* background = m_pStrip->GetBackground();
    if (!background) return;
    ForEachItem([&](int i, CTabItem*) {
        const CQMRect dot = GetDotRect(i);
        if (dot.IsEmpty()) return;
        // The background is in strip coordinates, hence the button's own offset; the copy lets the
        // dot blend before it reaches dc.
        auto image = background->CopyRect({dot.x + m_x, dot.y + m_y, dot.width, dot.height});
        if (!image) return;
        m_pTab->DrawItemDot(image.get(), m_pGroup->first + i, {0, 0, dot.width, dot.height});
        dc->BltFrom(dot.x, dot.y, image.get(), 0, 0, dot.width, dot.height, 0);
    });
}

int CGroupButton::OnPenDown(int x, int y, int) {
    if (!IsShown() || !HitTest(x, y)) return 0;
    m_pStrip->SelectGroup(m_nGroupIndex);
    return 1;
}

int CGroupButton::OnIdle(int busy) {
    CQMWindow::OnIdle(busy);
    if (!HasDirtyDots()) return 0;
    for (int i = 0; i < static_cast<int>(m_dirty.size()); ++i) {
        if (!m_dirty[i]) continue;
        CQMRect dot = GetDotRect(i);
        // PaintOnScreen is given screen coordinates, while GetDotRect answers in the button's own.
        dot.Translate(ToScreenX(0), ToScreenY(0));
        if (!dot.IsEmpty()) m_pStrip->PaintOnScreen(dot);
    }
    // Marks of dots too small to paint are cleared too, or the idle pass would report work
    // forever.
    std::fill(m_dirty.begin(), m_dirty.end(), false);
    return 1;
}
