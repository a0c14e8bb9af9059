#pragma once
#include "brevant/ui/qmwindow.h"

class CTabItem;
class CTabView;

// The item window that a tab makes by default for an item of a vertical tab view: it passes
// presses to its children, and hands a drag that goes more than 10 pixels from the press to the
// column behind it so that the column scrolls.
class CItemWnd : public CQMWindow {
public:
    static constexpr int kDragDistance = 10;

    CItemWnd(CQMWindow* parent, const CQMRect& rect, CTabItem* item, CTabView* view);

    CTabItem* GetItem() const { return m_pItem; }
    CTabView* GetView() const { return m_pView; }
    int IsPressed() const { return m_bPressed; }

    int OnPenDown(int x, int y, int keyState) override;
    int OnPenMove(int x, int y, int keyState) override;
    int OnPenUp(int x, int y, int keyState) override;

private:
    CTabItem* m_pItem;
    CTabView* m_pView;
    int m_bPressed = 0;
    int m_nPressX = 0;
    int m_nPressY = 0;
};
