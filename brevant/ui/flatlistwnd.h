#pragma once
#include <cstdint>

#include "brevant/ui/listwnd.h"

// The kinetic scrolling of the list over a panel of ordinary child windows: the user drags and
// flings the children up and down. With style 0x8 a press on a child is held back 50 ms, so
// that a drag starting on a button scrolls instead of pressing it.
class CFlatListWnd : public CListWnd {
public:
    static constexpr std::uint32_t kHoldMs = 50;
    static constexpr int kHoldDistance = 10;

    CFlatListWnd(CQMWindow* parent, const CQMRect& rect);

    // Children are added where they lie in the content; one reaching below the window brings
    // the scroll bar.
    void AddChild(CQMWindow* child);
    // Moves the children up by position; for a position inside the scroll limits.
    void SetScrollPos(int position);
    void RemoveAllChildren();

    CQMRect GetClientRect() const override;
    int ClipChildRect(const CQMWindow* child, CQMRect& rect) const override;
    void Paint(CQMDC* dc, int erase) override;
    int PaintChildBackground(CQMDC* dc, CQMWindow* child, int x, int y, int width, int height) override;
    int OnPenMove(int x, int y, int keyState) override;
    int OnPenDown(int x, int y, int keyState) override;
    int OnPenUp(int x, int y, int keyState) override;
    void ScrollTo(CQMDC* dc, int position) override;
    void SetReady(int on) override;
    int OnIdle(int arg) override;
    int InvalidateChild(CQMWindow* child) override;
    void Redraw() override;
    void DrawItems(CQMDC* dc) override;
    void DrawItemRange(CQMDC* dc, int, int) override { DrawItems(dc); }
    int GetContentTop() const override { return m_nChildrenTop - m_nScrollPos; }
    int GetContentBottom() const override { return m_nChildrenBottom - m_nScrollPos; }
    int Layout() override;
    int IsPressPending() const { return m_bPressPending; }

private:
    void MoveChildren(int dy);
    int ChildAt(int x, int y) const;
    void DeliverPendingPress();

    CQMWindow* m_pParked = nullptr;
    int m_bBarPaintPending = 0;
    int m_bHasChildren = 0;
    int m_nChildrenTop = 0;
    int m_nChildrenBottom = 0;
    std::uint32_t m_dwPressTick;
    int m_nPressX = 0;
    int m_nPressY = 0;
    int m_bPressPending = 0;
    // A scroll while other repaints waited: the whole list is repainted when it comes to rest.
    int m_bRepaintOnRest = 0;
};
