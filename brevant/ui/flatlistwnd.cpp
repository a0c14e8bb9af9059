/*
 * Scrolls a panel of child windows by moving the children themselves, while the list class
 * supplies the drag, the fling and the scroll position. AddChild tracks the topmost and lowest
 * edges and brings the scroll bar; ScrollTo shifts the children by the change in position. During
 * Paint the children are taken off the window and painted by DrawItems instead. A press goes to a
 * child, starts a list drag, or waits in m_bPressPending until time, movement or release decides.
 */
#include "brevant/ui/flatlistwnd.h"

#include <algorithm>
#include <cstdlib>

#include "brevant/ui/qmscrollbar.h"
#include "brevant/ui/screencopy.h"
#include "brevant/ui/windowhost.h"
#include "platform/clock.h"

namespace {
// Framed, with the skinned scroll bar inside the frame.
constexpr std::uint32_t kFlatStyle = CListWnd::kBarInFrame | CListWnd::kSkinBar | CListWnd::kFramed;
}  // namespace

CFlatListWnd::CFlatListWnd(CQMWindow* parent, const CQMRect& rect)
    : CListWnd(parent, rect, kNoCommand, 1), m_dwPressTick(platform::TickCount()) {
    // PaintChildBackground fills behind the children with m_faceColor, so it has to match the
    // list's own background.
    m_faceColor = m_backColor;
    m_dwListStyle = kFlatStyle;
    m_nTitleBand = 1;
    m_bOwnBackground = 0;
    m_nCornerRadius = 0;
    m_nBevelWidth = 0;
    m_nEdgeWidth = 0;
}

void CFlatListWnd::AddChild(CQMWindow* child) {
    if (!child) return;
    // The first child sets both edges; a minimum against the initial 0 would hold the top at 0 for
    // children that start lower.
    if (!m_bHasChildren) {
        m_nChildrenTop = child->GetTop();
        m_nChildrenBottom = child->GetBottom();
        m_bHasChildren = 1;
    } else {
        m_nChildrenTop = std::min(m_nChildrenTop, child->GetTop());
        m_nChildrenBottom = std::max(m_nChildrenBottom, child->GetBottom());
    }
    CQMWindow::AddChild(child);
    if (child->GetBottom() <= m_height - GetEdgeWidth()) return;
    m_nContentHeight = child->GetBottom();
    if (!m_pScrollBar) {
        CreateScrollBar(nullptr, 0);
        if (m_pScrollBar && g_pMainWnd) g_pMainWnd->InvalidateWindow(m_pScrollBar);
    }
    if (m_pScrollBar) m_pScrollBar->SetRange(m_height - 2 * m_nTitleBand, child->GetBottom());
    m_bBarPaintPending = 1;
}

int CFlatListWnd::Layout() {
    m_nContentHeight = m_nChildrenBottom - m_nChildrenTop;
    return m_nContentHeight;
}

void CFlatListWnd::MoveChildren(int dy) {
    if (dy == 0) return;
    // While Paint runs, the children hang on m_pParked and m_pFirstChild is null. A positive dy
    // moves them up: top 120 with dy 30 becomes 90.
    for (CQMWindow* child = m_pParked ? m_pParked : m_pFirstChild; child; child = child->GetNextSibling())
        child->SetRect({child->GetLeft(), child->GetTop() - dy, child->GetWidth(), child->GetHeight()});
}

void CFlatListWnd::SetScrollPos(int position) {
    MoveChildren(position);
    CListWnd::SetScrollPos(position);
}

void CFlatListWnd::RemoveAllChildren() {
    RemoveScrollBar();
    DestroyChildren();
    m_nScrollPos = 0;
    m_nContentHeight = 0;
    // The next AddChild then starts the edges afresh.
    m_bHasChildren = 0;
    m_nChildrenTop = m_nChildrenBottom = 0;
}

CQMRect CFlatListWnd::GetClientRect() const {
    const int e = GetEdgeWidth();
    return {e, e, m_width - 2 * e, m_height - 2 * e};
}

int CFlatListWnd::ClipChildRect(const CQMWindow* child, CQMRect& rect) const {
    if (child == this) return CListWnd::ClipChildRect(child, rect);
    rect = {ToScreenX(1), ToScreenY(m_nTitleBand), m_width - 2, m_height - 2 * m_nTitleBand};
    return 1;
}

// Painting.

void CFlatListWnd::Paint(CQMDC* dc, int erase) {
    if (m_bBarPaintPending && m_pScrollBar) {
        m_pScrollBar->Paint(dc, 1);
        m_bBarPaintPending = 0;
    }
    // The list paints its children itself, between its background and its bands.
    m_pParked = m_pFirstChild;
    // With no first child the base class finds none to paint, and DrawItems walks m_pParked
    // instead. The pointer must be put back before anything else looks for the children.
    m_pFirstChild = nullptr;
    CListWnd::Paint(dc, erase);
    m_pFirstChild = m_pParked;
    m_pParked = nullptr;
}

void CFlatListWnd::DrawItems(CQMDC* dc) {
    dc->PushClip(0, 0, m_width, m_height);
    for (CQMWindow* child = m_pParked ? m_pParked : m_pFirstChild; child; child = child->GetNextSibling())
        if (child->GetTop() < m_height - 1 && child->GetBottom() > 1) child->Paint(dc, 0);
    // Painting a child can leave the origin at that child's place, so it is set back before the
    // clip is undone.
    dc->SetOriginFromWindow(this);
    dc->PopClip();
}

int CFlatListWnd::PaintChildBackground(CQMDC* dc, CQMWindow*, int x, int y, int width, int height) {
    dc->FillRect(m_faceColor, x, y, width, height);
    return 1;
}

int CFlatListWnd::InvalidateChild(CQMWindow* child) {
    if (!child || child == this) return 0;
    const int dx = child->ToScreenX(0) - ToScreenX(0);
    const int dy = child->ToScreenY(0) - ToScreenY(0);
    const int w = child->GetWidth();
    const int h = child->GetHeight();
    if (dy + h <= 0 || dy >= m_height) return 0;
    // A child clear of both bands is not composed here. In a list 300 high with m_nTitleBand 1, a
    // child at 280 that is 40 high ends at 320, past 299, and so is composed.
    if (dy >= GetEffectiveTitleBand() && dy + h <= m_height - m_nTitleBand) return 0;
    if (w < 1 || h < 1) return 0;
    // Partly under a band: the child is composed with the band over it.
    CDIBDC image(w, h, child->ToScreenX(0), child->ToScreenY(0), 0, 0);
    image.SetOriginFromWindow(this);
    DrawBackground(&image, 0, m_height);
    child->Paint(&image, 1);
    image.SetOriginFromWindow(this);
    DrawFadeBands(&image, dx, dx + w);
    // Drawn only where the list is.
    const CQMRect place = CQMRect(child->ToScreenX(0), child->ToScreenY(0), w, h).IntersectWith(GetScreenRect());
    CQMDC dc(this);
    dc.SetScreenOrigin(0, 0);
    if (place.width > 0 && place.height > 0) CopyImageToScreen(dc, image, place);
    return 1;
}

void CFlatListWnd::Redraw() {
    if (!IsShown()) return;
    const int barWidth = m_pScrollBar ? m_pScrollBar->GetWidth() : 0;
    // One image takes in the scroll bar too, so list, bar and overlay reach the screen in a single
    // copy.
    const CQMRect place{ToScreenX(0), ToScreenY(0), m_width + barWidth, m_height};
    CDIBDC image(place.width, place.height, place.x, place.y, 0, 0);
    image.SetOriginFromWindow(this);
    CQMWindow* backdrop = m_pParent ? m_pParent->GetBackdrop() : nullptr;
    EraseRect(&image, 0, 0, place.width, place.height, backdrop);
    Draw(&image);
    if (m_pScrollBar) m_pScrollBar->Paint(&image, 1);
    if (backdrop && backdrop->CoversWithOverlay(this)) backdrop->DrawOverlay(&image);
    CQMDC dc(this);
    dc.SetScreenOrigin(0, 0);
    CopyImageToScreen(dc, image, place);
}

// Scrolling moves the children.

void CFlatListWnd::ScrollTo(CQMDC* dc, int position) {
    if (g_pMainWnd && g_pMainWnd->HasPendingUpdates()) m_bRepaintOnRest = 1;
    // The shift is measured from the old m_nScrollPos, so it comes before the base call: from 100
    // to 130 the children go up 30.
    MoveChildren(position - m_nScrollPos);
    CListWnd::ScrollTo(dc, position);
}

void CFlatListWnd::SetReady(int on) {
    if (!on && m_bRepaintOnRest) {
        if (g_pMainWnd) g_pMainWnd->InvalidateWindow(this);
        m_bRepaintOnRest = 0;
    }
    CListWnd::SetReady(on);
}

// Touch.

int CFlatListWnd::ChildAt(int x, int y) const {
    for (CQMWindow* child = m_pFirstChild; child; child = child->GetNextSibling())
        if (child->IsShown() && child->HitTest(x, y)) return 1;
    return 0;
}

void CFlatListWnd::DeliverPendingPress() {
    m_bPressPending = 0;
    // This goes past the list's own handler, so the held press is offered to the children and not
    // taken as a drag.
    CQMWindow::OnPenDown(m_nPressX, m_nPressY, 1);
}

int CFlatListWnd::OnPenDown(int x, int y, int keyState) {
    if (!HitTest(x, y)) return 0;
    // A press during a fling goes straight to the list, ahead of the hold and of the children.
    if (m_nFlingSpeed != 0) {
        m_bPressPending = 0;
        return CListWnd::OnPenDown(x, y, keyState);
    }
    if (TestListStyle(kChooseOnRelease) && ChildAt(x, y)) {
        m_nPressX = x;
        m_nPressY = y;
        m_dwPressTick = platform::TickCount();
        m_bPressPending = 1;
        return 1;
    }
    if (CQMWindow::OnPenDown(x, y, keyState)) return 1;
    return CListWnd::OnPenDown(x, y, keyState);
}

int CFlatListWnd::OnIdle(int arg) {
    if (m_bPressPending && platform::TickCount() - m_dwPressTick > kHoldMs) {
        DeliverPendingPress();
        return 1;
    }
    if (CListWnd::OnIdle(arg)) arg = 1;
    return CQMWindow::OnIdle(arg) ? 1 : 0;
}

int CFlatListWnd::OnPenMove(int x, int y, int keyState) {
    // More than 10 pixels on either axis turns the held press into a list drag: from (100, 100), a
    // move to (108, 109) still waits, one to (100, 111) does not.
    if (m_bPressPending && (std::abs(x - m_nPressX) > kHoldDistance || std::abs(y - m_nPressY) > kHoldDistance)) {
        // The drag starts where the finger went down.
        m_bPressPending = 0;
        CListWnd::OnPenDown(m_nPressX, m_nPressY, 1);
    }
    if (!m_bTracking) return CQMWindow::OnPenMove(x, y, keyState);
    return CListWnd::OnPenMove(x, y, keyState);
}

int CFlatListWnd::OnPenUp(int x, int y, int keyState) {
    // A tap shorter than the hold time has not reached the child yet. It gets the press now, just
    // ahead of the release, or the tap would be lost.
    if (m_bPressPending && !m_bTracking) DeliverPendingPress();
    if (!m_bTracking) return CQMWindow::OnPenUp(x, y, keyState);
    return CListWnd::OnPenUp(x, y, keyState);
}
