#include "brevant/frame/itemwnd.h"

#include <cstdlib>

CItemWnd::CItemWnd(CQMWindow* parent, const CQMRect& rect, CTabItem* item, CTabView* view)
    : CQMWindow(parent, rect, kKindPlain), m_pItem(item), m_pView(view) {}

int CItemWnd::OnPenDown(int x, int y, int keyState) {
    if (!HitTest(x, y)) return 0;
    CQMWindow::OnPenDown(x, y, keyState);
    m_bPressed = 1;
    m_nPressX = x;
    m_nPressY = y;
    return 1;
}

int CItemWnd::OnPenMove(int x, int y, int keyState) {
    if (!m_bPressed) return CQMWindow::OnPenMove(x, y, keyState);
    if (std::abs(x - m_nPressX) <= kDragDistance && std::abs(y - m_nPressY) <= kDragDistance) return 0;
    // A drag: the press goes to the column, which scrolls from here on.
    NotifyPen();
    m_bPressed = 0;
    if (m_pParent) {
        m_pParent->OnPenDown(m_nPressX, m_nPressY, 1);
        m_pParent->OnPenMove(x, y, keyState);
    }
    return 1;
}

int CItemWnd::OnPenUp(int x, int y, int keyState) {
    m_bPressed = 0;
    return CQMWindow::OnPenUp(x, y, keyState);
}
