#include "brevant/ui/qmwindow.h"

#include "brevant/frame/mainwnd.h"
#include "brevant/graphics/dibdc.h"
#include "brevant/ui/theme.h"
#include "common/qmassert.h"
#include "common/tickdifference.h"

CQMWindow::CQMWindow(CQMWindow* parent, const CQMRect& rect, int kind)
    : m_pParent(parent), m_nKind(kind), m_x(rect.x), m_y(rect.y), m_width(rect.width), m_height(rect.height) {
    m_dwTimerTick = platform::TickCount();
    m_bShown = parent ? parent->IsShown() : 1;
    m_backColor = parent ? parent->GetFaceColor() : 0;
    if (g_pTheme) {
        m_faceColor = g_pTheme->KindFaceColour(kind);
        if (kind == kKindPlain && parent) m_faceColor = parent->GetFaceColor();
        m_textColor = g_pTheme->KindTextColour(kind);
    }
}

CQMWindow::~CQMWindow() {
    if (GetFocusWnd() == this) SetFocusWnd(nullptr);  // key input must not reach a deleted window
    DestroyChildren();
    if (m_pParent) m_pParent->Unlink(this);
}

int CQMWindow::IsSelfOrDescendant(const CQMWindow* window) const {
    for (const CQMWindow* w = window; w; w = w->m_pParent)
        if (w == this) return 1;
    return 0;
}

bool CQMWindow::IsListed(const CQMWindow* child) const {
    return child->m_pParent == this && (child->m_pPrevSibling || m_pFirstChild == child);
}

void CQMWindow::AddChild(CQMWindow* child) {
    if (!child) return;
    if (IsListed(child)) {
        QMAssert("qmwindow", 1405, 1);
        return;
    }
    child->m_pParent = this;
    child->m_pNextSibling = nullptr;
    child->m_pPrevSibling = m_pLastChild;
    if (m_pLastChild)
        m_pLastChild->m_pNextSibling = child;
    else
        m_pFirstChild = child;
    m_pLastChild = child;
}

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
    child->m_pNextSibling = nullptr;
    child->m_pPrevSibling = nullptr;
}

void CQMWindow::RemoveChild(CQMWindow* child) {
    if (child) Unlink(child);
}

void CQMWindow::DestroyChildren() {
    while (CQMWindow* child = m_pFirstChild) {
        Unlink(child);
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
    return m_pParent ? m_pParent->ClipChildRect(child, rect) : 0;
}

bool CQMWindow::GetClipRect(CQMRect& out) const { return m_pParent && m_pParent->ClipChildRect(this, out); }

int CQMWindow::HitTest(int x, int y) const { return GetScreenRect().IsPointInside(x, y) ? 1 : 0; }

void CQMWindow::Show(int show, int force) {
    if (!m_bShown && !force && m_bKeepHidden) return;
    OnShow(show, force);
    m_bShown = show;
    for (CQMWindow* child = m_pFirstChild; child; child = child->m_pNextSibling) child->Show(show, 0);
}

int CQMWindow::IsVisibleIn(CQMDC* dc) const {
    if (!dc) return 0;
    const CQMRect* clip = dc->GetClipRect();
    if (!clip) return 1;
    return ToScreenX(m_width) >= clip->x && ToScreenY(m_height) >= clip->y && ToScreenX(0) <= clip->Right() &&
           ToScreenY(0) <= clip->Bottom();
}

void CQMWindow::Invalidate() {
    if (g_pMainWnd) g_pMainWnd->InvalidateWindow(this);
}

void CQMWindow::Paint(CQMDC* dc, int erase) {
    if (!m_bShown || !IsVisibleIn(dc)) return;
    const int left = ToScreenX(0);
    const int top = ToScreenY(0);
    if (m_bPendingRedraw) {
        const CQMRect* clip = dc->GetClipRect();
        if (!clip || (clip->x <= left && clip->Right() >= ToScreenX(m_width - 1) && clip->y <= top &&
                      clip->Bottom() >= ToScreenY(m_height - 1)))
            m_bPendingRedraw = 0;
    }
    dc->SetScreenOrigin(left, top);
    if (erase) PaintBackground(dc);
    Draw(dc);
    m_bDrawn = 1;
    for (CQMWindow* child = m_pFirstChild; child; child = child->m_pNextSibling) child->Paint(dc, 0);
    dc->SetScreenOrigin(left, top);
}

void CQMWindow::Draw(CQMDC*) { m_bDrawn = 1; }

void CQMWindow::PaintBackground(CQMDC* dc) {
    CQMWindow* backdrop = m_pParent ? m_pParent->GetBackdrop() : nullptr;
    if (!backdrop) {
        dc->FillRect(m_backColor, 0, 0, m_width, m_height);
        return;
    }
    if (!backdrop->PaintChildBackground(dc, this, 0, 0, m_width, m_height))
        dc->FillRect(backdrop->GetFaceColor(), 0, 0, m_width, m_height);
}

int CQMWindow::PaintChildBackground(CQMDC* dc, CQMWindow* child, int x, int y, int width, int height) {
    if (m_pParent && !m_bOwnBackground) return m_pParent->PaintChildBackground(dc, child, x, y, width, height);
    return 0;
}

CQMWindow* CQMWindow::GetBackdrop() {
    if (!m_bBackdropResolved) {
        m_pBackdrop = m_pParent ? m_pParent->GetBackdrop() : nullptr;
        m_bBackdropResolved = true;
    }
    return m_pBackdrop;
}

std::unique_ptr<CDIBDC> CQMWindow::RenderToImage(int) {
    auto image = std::make_unique<CDIBDC>(m_width, m_height, ToScreenX(0), ToScreenY(0), 0, 0);
    Paint(image.get(), 1);
    return image;
}

namespace {

template <class Offer>
int OfferToChildren(CQMWindow* first, Offer offer) {
    for (CQMWindow* child = first; child; child = child->GetNextSibling())
        if (offer(child)) return 1;
    return 0;
}

}  // namespace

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

int CQMWindow::OnCommand(int, int) { return 0; }

CQMWindow* CQMWindow::SendCommand(int id) {
    if (id == kNoCommand || !m_pParent) return this;
    if (m_pParent->OnCommand(id, 1)) return m_pParent;
    return m_pParent->SendCommand(id);
}

void CQMWindow::FireTimerIfDue(CQMWindow* child) {
    if (child->m_nTimerInterval == 0) return;
    if (TicksSince(child->m_dwTimerTick) <= static_cast<std::uint32_t>(child->m_nTimerInterval)) return;
    child->OnTimer();
    child->m_dwTimerTick = platform::TickCount();
}

int CQMWindow::OnIdle(int busy) {
    if (busy == -1) return -1;
    if (m_bPendingRedraw && IsOnScreen()) {
        if (g_pMainWnd) g_pMainWnd->InvalidateWindow(this);
        m_bPendingRedraw = 0;
    }
    for (CQMWindow* child = m_pFirstChild; child;) {
        FireTimerIfDue(child);
        CQMWindow* next = child->m_pNextSibling;
        const int result = child->OnIdle(busy);
        if (result == -1) return -1;
        if (result) busy = 1;
        child = next;
    }
    return busy;
}

int CQMWindow::InvalidateChild(CQMWindow* child) { return m_pParent ? m_pParent->InvalidateChild(child) : 0; }

int CQMWindow::IsOnScreen() {
    if (!m_bShown) return 0;
    return g_pMainWnd && g_pMainWnd->IsWindowBlocked(this) ? 0 : 1;
}
