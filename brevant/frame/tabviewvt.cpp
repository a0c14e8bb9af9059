/*
 * Builds a column of item windows once, in the constructor, and from then on works by position in
 * that list. Selection, item rectangles and presses all go through the list, which points to
 * windows that are children of the column. A press on an item window comes back as
 * OnItemWindowPressed, which selects its position and sends the parent a command. While an item's
 * page is open the column is held outside the view's children, so the destructor has to put it
 * back before the children go.
 */
#include "brevant/frame/tabviewvt.h"

#include <algorithm>

#include "brevant/frame/maintab.h"
#include "brevant/frame/maintabgroup.h"
#include "brevant/frame/tabitem.h"
#include "brevant/frame/itemwnd.h"
#include "brevant/ui/flatlistwnd.h"
#include "brevant/ui/qmscrollbar.h"

CTabViewVt::CTabViewVt(CQMWindow* parent, const CQMRect& rect, CMainTab* tab, const CMainTabGroup* group)
    : CTabView(parent, rect, tab, kVertical) {
    m_pColumn = new CFlatListWnd(this, GetClientRect());
    m_pColumn->SetListStyle(~0u, 0);
    m_pColumn->SetListStyle(kColumnStyle, 1);
    CQMWindow::AddChild(m_pColumn);
    const int first = group ? group->first : 0;
    LayOutItems(first, group ? group->count : tab->GetItemCount());
    // Positions count from the group's first item: with a group starting at 3, current item 5 is
    // position 2.
    SetSelected(tab->GetCurrentItemIndex() - first);
    ScrollSelectedIntoSight();
}

CTabViewVt::~CTabViewVt() {
    // The open page is the view's; the column and its bar go with the children.
    if (m_pOpenPage) RemoveChild(m_pOpenPage.get());
    m_pOpenPage.reset();
    if (m_bColumnDetached) AttachColumn(true);
}

// Adds up the heights first, since the total decides between centring and scrolling. Three items
// of 100 make 4 * 4 + 300 = 316, so in a view 600 high the column starts at 300 - 158 = 142. Items
// or windows the tab does not supply take no position.
void CTabViewVt::LayOutItems(int first, int count) {
    std::vector<CTabItem*> items;
    for (int i = 0; i < count; ++i)
        if (CTabItem* item = m_pTab->GetItem(first + i)) items.push_back(item);
    const int n = static_cast<int>(items.size());
    int total = (n + 1) * kSpacing;
    for (CTabItem* item : items) total += m_pTab->GetItemWindowHeight(item);
    int width = m_pColumn->GetWidth();
    int y = m_height / 2 - total / 2;
    // Too tall for the column: start at the top and narrow the windows to leave room for the bar.
    if (m_pColumn->GetHeight() < total) {
        width = m_pColumn->GetWidth() - m_pColumn->GetScrollBarWidth() - kBarRoom;
        y = kSpacing;
    }
    for (CTabItem* item : items) {
        const int height = m_pTab->GetItemWindowHeight(item);
        const CQMRect slot(kInset, y + kInset, width - 2 * kInset, height - 2 * kInset);
        CQMWindow* window = m_pTab->CreateItemWindow(item, this, m_pColumn, slot);
        if (!window) continue;
        m_pColumn->AddChild(window);
        m_itemWindows.push_back(window);
        y += window->GetHeight() + kSpacing;
    }
}

void CTabViewVt::ScrollSelectedIntoSight() {
    CQMWindow* window = GetItemWindow(m_nSelected);
    if (!window) return;
    // Scrolls just far enough to put the window's bottom on the view's last row: bottom 450 in a
    // view 400 high gives 51. It reckons from an unscrolled column.
    const int below = window->GetBottom() - (m_height - 1);
    if (below > 0) m_pColumn->SetScrollPos(below);
}

CQMWindow* CTabViewVt::GetItemWindow(int position) const {
    return position >= 0 && position < GetItemWindowCount() ? m_itemWindows[static_cast<std::size_t>(position)] : nullptr;
}

CTabItem* CTabViewVt::GetSelectedItem() {
    auto* window = dynamic_cast<CItemWnd*>(GetItemWindow(m_nSelected));
    if (window) return window->GetItem();
    // Windows of the tab's own kind stand for the item at their position.
    return GetItemWindow(m_nSelected) ? m_pTab->GetItem(m_nSelected) : nullptr;
}

CQMRect CTabViewVt::GetItemRect(int position) {
    CQMWindow* window = GetItemWindow(position);
    if (!window) return {};
    return {window->GetLeft(), window->GetTop(), window->GetWidth(), window->GetHeight()};
}

void CTabViewVt::OnItemWindowPressed(CQMWindow* window) {
    // A window that is not in the list is ignored. The selection changes before the command goes
    // out, so the parent already finds the new one.
    const auto found = std::find(m_itemWindows.begin(), m_itemWindows.end(), window);
    if (found == m_itemWindows.end()) return;
    SetSelected(static_cast<int>(found - m_itemWindows.begin()));
    if (m_pParent) m_pParent->SendCommand(kCmdChosen);
}

int CTabViewVt::OnPenDown(int x, int y, int keyState) {
    if (!HitTest(x, y)) return 0;
    CQMWindow::OnPenDown(x, y, keyState);
    return 1;
}
