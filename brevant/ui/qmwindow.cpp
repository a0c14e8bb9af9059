/*
 * Carries the tree of windows on which the controls are built: child lists, geometry, appearance,
 * and the routes of input, commands and idle time. Positions are relative to the parent, while pen
 * coordinates are those of the screen. Pen events go down the tree until a window takes them,
 * commands climb until a parent handles them, and an idle pass goes down and ends at once when a
 * window answers -1. A window owns its listed children and deletes them with itself, and it also
 * deletes the scroll bar attached to it.
 */
#include "brevant/ui/qmwindow.h"

#include <algorithm>

#include "brevant/graphics/dibdc.h"
#include "brevant/ui/qmscrollbar.h"
#include "brevant/ui/theme.h"
#include "brevant/ui/windowhost.h"
#include "common/qmassert.h"
#include "common/tickdifference.h"

// The parent is only recorded here; the window enters the child list through AddChild or
// AddChildFirst. Visibility and background come from the parent, the remaining look from the theme
// for this kind, if there is a theme.
CQMWindow::CQMWindow(CQMWindow* parent, const CQMRect& rect, int kind)
    : m_pParent(parent), m_nKind(kind), m_x(rect.x), m_y(rect.y), m_width(rect.width), m_height(rect.height) {
    m_strText = CQMString("");
    m_dwTimerTick = platform::TickCount();
    m_nScrollBarWidth = CTheme::CurrentMetric(10);
    m_bShown = parent ? parent->IsShown() : 1;
    m_backColor = parent ? parent->GetFaceColor() : 0;
    if (g_pTheme) {
        m_faceColor = kind == kKindPlain && parent ? parent->GetFaceColor() : g_pTheme->KindFaceColour(kind);
        m_textColor = g_pTheme->KindTextColour(kind);
        m_nFontSize = g_pTheme->KindFontSize(kind);
        // 255 from the theme means none.
        auto shape = [](int value) { return value == 255 ? 0 : value; };
        m_nCornerRadius = shape(g_pTheme->KindCornerRadius(kind));
        m_nEdgeWidth = shape(g_pTheme->KindEdgeWidth(kind));
        m_nBevelWidth = shape(g_pTheme->KindBevelWidth(kind));
    }
    ClampShape();
}

// The bevel is limited first, because radius and edge must fit into the room it leaves. A window
// of 100 by 40 with bevel 4 has 92 by 32 inside, so a radius of 30 comes down to 15.
void CQMWindow::ClampShape() {
    const int side = std::min(m_width, m_height);
    m_nBevelWidth = std::min(m_nBevelWidth, side / 2 - 2);
    const int iw = m_width - 2 * m_nBevelWidth;
    const int ih = m_height - 2 * m_nBevelWidth;
    m_nCornerRadius = std::min({m_nCornerRadius, iw / 2 - 1, ih / 2 - 1});
    if (iw < 2 * m_nCornerRadius) m_nCornerRadius = std::max(iw / 2, 0);
    if (ih < 2 * m_nCornerRadius) m_nCornerRadius = std::max(ih / 2, 0);
    m_nEdgeWidth = std::min({m_nEdgeWidth, iw / 2, ih / 2});
    if (m_nCornerRadius < 0) QMAssert("qmwindow", 1306, 1);
    if (m_nEdgeWidth < 0) QMAssert("qmwindow", 1307, 1);
    m_nCornerRadius = std::min(m_nCornerRadius, std::min(iw, ih) / 2);
    if (m_nBevelWidth > 0) m_nCornerRadius = std::min(m_nCornerRadius, std::min(iw, ih) / 2 - 1);
}

CQMWindow::~CQMWindow() {
    if (GetFocusWnd() == this) SetFocusWnd(nullptr);  // key input must not reach a deleted window
    // The bar lives in the parent's list but must not outlive the window it scrolls.
    delete m_pScrollBar;
    // Runs after the bar is gone: the bar's destructor calls back into this window and unlinks the
    // bar from whichever list holds it.
    DestroyChildren();
    if (m_pParent) m_pParent->Unlink(this);
}

int CQMWindow::IsSelfOrDescendant(const CQMWindow* window) const {
    for (const CQMWindow* w = window; w; w = w->m_pParent)
        if (w == this) return 1;
    return 0;
}

bool CQMWindow::IsListed(const CQMWindow* child) const {
    // The parent pointer alone proves nothing, since the constructor sets it before the window is
    // listed. The first child has no previous sibling, hence the comparison with the head.
    return child->m_pParent == this && (child->m_pPrevSibling || m_pFirstChild == child);
}

void CQMWindow::AddChild(CQMWindow* child) {
    if (!child) return;
    if (IsListed(child)) {
        QMAssert("qmwindow", 1405, 1);
        return;
    }
    // The sibling links are overwritten without a look at their old values, so a child listed
    // under another parent has to be unlinked there first.
    child->m_pParent = this;
    child->m_pNextSibling = nullptr;
    child->m_pPrevSibling = m_pLastChild;
    if (m_pLastChild)
        m_pLastChild->m_pNextSibling = child;
    else
        m_pFirstChild = child;
    m_pLastChild = child;
}

// The front of the list is offered pen events first and searched first by FindWindowAt, so a
// window added here comes before its siblings.
void CQMWindow::AddChildFirst(CQMWindow* child) {
    if (!child) return;
    if (IsListed(child)) {
        QMAssert("qmwindow", 419, 1);
        return;
    }
    child->m_pParent = this;
    child->m_pPrevSibling = nullptr;
    child->m_pNextSibling = m_pFirstChild;
    if (m_pFirstChild)
        m_pFirstChild->m_pPrevSibling = child;
    else
        m_pLastChild = child;
    m_pFirstChild = child;
}

void CQMWindow::Unlink(CQMWindow* child) {
    if (child->m_pPrevSibling)
        child->m_pPrevSibling->m_pNextSibling = child->m_pNextSibling;
    else if (m_pFirstChild == child)
        m_pFirstChild = child->m_pNextSibling;
    else
        return;  // not in this list
    if (child->m_pNextSibling)
        child->m_pNextSibling->m_pPrevSibling = child->m_pPrevSibling;
    else
        m_pLastChild = child->m_pPrevSibling;
    // Cleared links make IsListed answer false, so the child can be added again. Its parent
    // pointer is left as it was.
    child->m_pNextSibling = nullptr;
    child->m_pPrevSibling = nullptr;
}

void CQMWindow::RemoveChild(CQMWindow* child) {
    if (child) Unlink(child);
}

void CQMWindow::DestroyChildren() {
    // The head is read afresh each time, because deleting one child can remove another, as when a
    // scrolled window takes its bar along.
    while (CQMWindow* child = m_pFirstChild) {
        Unlink(child);
        // Without a parent the child's destructor does not try to unlink itself a second time.
        child->m_pParent = nullptr;
        delete child;
    }
}

void CQMWindow::SetRect(const CQMRect& rect) {
    m_x = rect.x;
    m_y = rect.y;
    m_width = rect.width;
    m_height = rect.height;
}

// The root's own position is not counted: it is the screen.
int CQMWindow::ToScreenX(int x) const {
    for (const CQMWindow* w = this; w->m_pParent; w = w->m_pParent) x += w->m_x;
    return x;
}

int CQMWindow::ToScreenY(int y) const {
    for (const CQMWindow* w = this; w->m_pParent; w = w->m_pParent) y += w->m_y;
    return y;
}

int CQMWindow::ClipChildRect(const CQMWindow* child, CQMRect& rect) const {
    // The base has no clipping of its own: the question climbs to a class that overrides this, and
    // the root answers 0.
    return m_pParent ? m_pParent->ClipChildRect(child, rect) : 0;
}

bool CQMWindow::GetClipRect(CQMRect& out) const { return m_pParent && m_pParent->ClipChildRect(this, out); }

int CQMWindow::HitTest(int x, int y) const { return GetScreenRect().IsPointInside(x, y) ? 1 : 0; }

int CQMWindow::IntersectsScreenRect(int left, int top, int right, int bottom) const {
    // Right and bottom are inclusive, so 10 to 19 is a width of 10.
    const CQMRect other(left, top, right - left + 1, bottom - top + 1);
    return GetScreenRect().Intersects(&other) ? 1 : 0;
}

CQMWindow* CQMWindow::GetPage() { return m_pParent ? m_pParent->GetPage() : nullptr; }

CQMRect CQMWindow::GetInnerRect() const {
    // Half of edge and bevel together, rounded down: 4 and 3 give an inset of 3.
    const int inset = (InFrameRange(m_nEdgeWidth) + InFrameRange(m_nBevelWidth)) / 2;
    CQMRect inner = GetClientRect();
    inner.Inset(inset, inset);
    return inner;
}

CQMRect CQMWindow::GetRectIn(const CQMWindow* ancestor, const CQMWindow* window) const {
    if (!window) {
        QMAssert("qmwindow", 540, 1);
        return {0, 0, 0, 0};
    }
    CQMRect rect = window->GetClientRect();
    // Stops below the ancestor, whose own position is not added. If the ancestor is not on the way
    // up, the sum runs through the root and, unlike ToScreenX, includes the root's position.
    for (const CQMWindow* w = window; w && w != ancestor; w = w->m_pParent) rect.Translate(w->m_x, w->m_y);
    return rect;
}

// Goes down to the deepest window that holds the whole rectangle and moves the rectangle into that
// window's coordinates. A rectangle at 30, 30 inside a window at 20, 20 becomes 10, 10 before the
// children are tried. Once a window fits, its later siblings are not looked at; if none fits, the
// default is returned and the rectangle stays as it was.
CQMWindow* CQMWindow::FindContainerForRect(CQMWindow* defaultWindow, CQMRect& rect, CQMWindow* firstCandidate) {
    CQMWindow* found = defaultWindow;
    for (CQMWindow* candidate = firstCandidate; candidate;) {
        const CQMRect area(candidate->m_x, candidate->m_y, candidate->m_width, candidate->m_height);
        if (rect.x >= area.x && rect.y >= area.y && rect.Right() <= area.Right() && rect.Bottom() <= area.Bottom()) {
            rect.Translate(-area.x, -area.y);
            found = candidate;
            candidate = candidate->m_pFirstChild;
        } else {
            candidate = candidate->m_pNextSibling;
        }
    }
    return found;
}

void CQMWindow::ApplyColorToTree(COLORREF colour) {
    ApplyColor(colour);
    for (CQMWindow* child = m_pFirstChild; child; child = child->m_pNextSibling) child->ApplyColorToTree(colour);
}

void CQMWindow::SetColors(COLORREF face, COLORREF back) {
    m_faceColor = face;
    m_backColor = back;
}

int CQMWindow::ReplaceLineBreakPairs(CQMString& text) {
    CQMString wide(text);
    wide.ToWide();
    std::u16string chars(static_cast<const char16_t*>(wide));
    int pairs = 0;
    // Looks for two characters, a backslash and an n, and puts a single line feed in their place.
    // The search can go on one character further because the line feed cannot begin another pair.
    for (std::size_t at = chars.find(u"\\n"); at != std::u16string::npos; at = chars.find(u"\\n", at + 1)) {
        chars[at] = u'\n';
        chars.erase(at + 1, 1);
        ++pairs;
    }
    text = CQMString(chars.c_str());
    return pairs;
}

void CQMWindow::SetText(const CQMString& text, int, int redraw) {
    m_strText = text;
    // The style is only ever added here: a later text without breaks leaves it set.
    if (ReplaceLineBreakPairs(m_strText) > 0) m_dwStyle |= kStyleLineBreaks;
    m_bTextChanged = 1;
    if (redraw) Invalidate();
}

void CQMWindow::SetStyle(std::uint32_t mask, int on) {
    if (on)
        m_dwStyle |= mask;
    else
        m_dwStyle &= ~mask;
}

void CQMWindow::SetShape(int radius, int edge, int bevel) {
    m_nCornerRadius = radius;
    m_nEdgeWidth = edge;
    m_nBevelWidth = bevel;
}

int CQMWindow::MakeRound() {
    const int side = std::min(m_width, m_height);
    // A window of 40 by 40 gets a radius of 19 and an edge of 9. The values are not passed through
    // ClampShape.
    m_nCornerRadius = side / 2 - 1;
    m_nEdgeWidth = m_nCornerRadius / 2;
    m_nBevelWidth = 0;
    return side;
}

void CQMWindow::Enable(int on, int redraw) {
    if (m_bEnabled != on) {
        m_bEnabled = on;
        if (redraw) Invalidate();
    }
    // Runs even if this window's own state did not change. A child whose own wish is to be
    // disabled stays disabled when its parent is enabled.
    for (CQMWindow* child = m_pFirstChild; child; child = child->m_pNextSibling)
        child->Enable(child->m_bEnabledWish && on ? 1 : 0, redraw);
    // The bar is listed under the parent and not among these children, so the loop does not reach
    // it.
    if (m_pScrollBar) m_pScrollBar->Enable(on, redraw);
}

void CQMWindow::Show(int show, int force) {
    // A hidden window marked to stay hidden ignores the call unless forced, and its children are
    // then left alone too.
    if (!m_bShown && !force && m_bKeepHidden) return;
    // Called before the flag changes, so an override can still read the old state from m_bShown.
    OnShow(show, force);
    m_bShown = show;
    // The force is not passed on, so a child marked to stay hidden does so even when its parent is
    // forced.
    for (CQMWindow* child = m_pFirstChild; child; child = child->m_pNextSibling) child->Show(show, 0);
    if (m_pScrollBar) m_pScrollBar->Show(show, 0);
}

void CQMWindow::SetKeepHidden(int flag) {
    for (CQMWindow* w = this; w; w = w->m_pScrollBar) w->m_bKeepHidden = flag;
}

namespace {

// Offers an event from the first child on and stops at the first that takes it. The next sibling
// is read after the offer, so a handler that deletes its own window must answer nonzero.
template <class Offer>
int OfferToChildren(CQMWindow* first, Offer offer) {
    for (CQMWindow* child = first; child; child = child->GetNextSibling())
        if (offer(child)) return 1;
    return 0;
}

}  // namespace

// No position is tested here; each control checks the point itself. A hidden window keeps the
// event from its whole subtree.
int CQMWindow::OnPenMove(int x, int y, int keyState) {
    if (!m_bShown) return 0;
    return OfferToChildren(m_pFirstChild, [&](CQMWindow* c) { return c->OnPenMove(x, y, keyState); });
}

int CQMWindow::OnPenDown(int x, int y, int keyState) {
    if (!m_bShown) return 0;
    return OfferToChildren(m_pFirstChild, [&](CQMWindow* c) { return c->OnPenDown(x, y, keyState); });
}

int CQMWindow::OnPenUp(int x, int y, int keyState) {
    if (!m_bShown) return 0;
    return OfferToChildren(m_pFirstChild, [&](CQMWindow* c) { return c->OnPenUp(x, y, keyState); });
}

void CQMWindow::NotifyChildren() {
    for (CQMWindow* child = m_pFirstChild; child; child = child->m_pNextSibling) child->NotifyChildren();
}

void CQMWindow::NotifyPen() {
    for (CQMWindow* child = m_pFirstChild; child; child = child->m_pNextSibling) child->NotifyPen();
}

// The base never answers with itself, so a plain window is transparent to the search; classes that
// want to be found override this, as the scroll bar does.
CQMWindow* CQMWindow::FindWindowAt(int x, int y) {
    if (!m_bShown) return nullptr;
    for (CQMWindow* child = m_pFirstChild; child; child = child->m_pNextSibling)
        if (CQMWindow* found = child->FindWindowAt(x, y)) return found;
    return nullptr;
}

int CQMWindow::OnCommand(int, int) { return 0; }

// Answers the window whose OnCommand took the id, or the last one reached if none did. Each step
// up is a virtual call, which lets a parent such as CQMRadio catch its buttons' ids on the way and
// send its own instead.
CQMWindow* CQMWindow::SendCommand(int id) {
    if (id == kNoCommand || !m_pParent) return this;
    if (m_pParent->OnCommand(id, 1)) return m_pParent;
    return m_pParent->SendCommand(id);
}

void CQMWindow::BroadcastCommand(int id) {
    // The command climbs from this window first and then from each descendant in turn, not only
    // from the top.
    SendCommand(id);
    for (CQMWindow* child = m_pFirstChild; child; child = child->m_pNextSibling) child->BroadcastCommand(id);
}

void CQMWindow::FireTimerIfDue(CQMWindow* child) {
    if (child->m_nTimerInterval == 0) return;
    if (TicksSince(child->m_dwTimerTick) <= static_cast<std::uint32_t>(child->m_nTimerInterval)) return;
    child->OnTimer();
    // Taken after the handler, so a slow one does not fall due again at once. The window is
    // written to here and must therefore outlive its own OnTimer.
    child->m_dwTimerTick = platform::TickCount();
}

int CQMWindow::OnIdle(int busy) {
    if (busy == -1) return -1;
    // The request is kept while the window is hidden or blocked and is served in the first idle
    // pass that finds it on screen.
    if (m_bPendingRedraw && IsOnScreen()) {
        if (g_pMainWnd) g_pMainWnd->InvalidateWindow(this);
        m_bPendingRedraw = 0;
    }
    for (CQMWindow* child = m_pFirstChild; child;) {
        // A window's timer is driven by its parent's idle pass, even while the window is hidden.
        FireTimerIfDue(child);
        // Read before the child's idle call, which may unlink or delete the child.
        CQMWindow* next = child->m_pNextSibling;
        const int result = child->OnIdle(busy);
        // Returns without touching another member or sibling, as the tree may no longer be what it
        // was.
        if (result == -1) return -1;
        if (result) busy = 1;
        child = next;
    }
    return busy;
}

void CQMWindow::OnDeactivate() {
    for (CQMWindow* child = m_pFirstChild; child; child = child->m_pNextSibling) child->OnDeactivate();
}

void CQMWindow::Refresh() {
    for (CQMWindow* child = m_pFirstChild; child; child = child->m_pNextSibling) child->Refresh();
}

int CQMWindow::AnyChild(CRectList* region) {
    if (!m_bShown) return 0;
    int any = 0;
    for (CQMWindow* child = m_pFirstChild; child; child = child->m_pNextSibling)
        if (child->AnyChild(region)) any = 1;  // every child is asked
    return any;
}

// Tries this window first and then each subtree in list order, so the first match in depth-first
// order wins.
CQMWindow* CQMWindow::FindTwin(CQMWindow* window) {
    if (IsTwinOf(window)) return this;
    for (CQMWindow* child = m_pFirstChild; child; child = child->m_pNextSibling)
        if (CQMWindow* twin = child->FindTwin(window)) return twin;
    return nullptr;
}

int CQMWindow::InvalidateChild(CQMWindow* child) { return m_pParent ? m_pParent->InvalidateChild(child) : 0; }

int CQMWindow::IsOnScreen() {
    if (!m_bShown) return 0;
    // Without a main window nothing counts as blocked, and being shown is enough.
    return g_pMainWnd && g_pMainWnd->IsWindowBlocked(this) ? 0 : 1;
}
