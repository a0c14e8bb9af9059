#include "brevant/ui/scrollstrip.h"

#include <algorithm>
#include <vector>

#include "brevant/graphics/alphadibdc.h"
#include "brevant/graphics/colorfunctions.h"
#include "brevant/ui/animationset.h"
#include "brevant/ui/navgeo.h"
#include "brevant/ui/overlay.h"
#include "brevant/ui/qmpushbutton.h"
#include "brevant/ui/theme.h"
#include "brevant/ui/windowhost.h"

namespace {

constexpr int kFullLevel = 16;

int Metric(int i) { return CTheme::CurrentMetric(i); }

// The smallest rectangle holding both.
CQMRect Span(const CQMRect& a, const CQMRect& b) {
    const int left = std::min(a.x, b.x), top = std::min(a.y, b.y);
    return {left, top, std::max(a.Right(), b.Right()) - left + 1, std::max(a.Bottom(), b.Bottom()) - top + 1};
}

}  // namespace

CScrollStrip::CScrollStrip(CQMWindow* parent, const CQMRect& rect, int firstCommandId, const CQMString& title,
                           int sideColumnWidth, int radius)
    : CRRegionWnd(parent, rect, kStyleTop), m_nSideColumnWidth(sideColumnWidth), m_nFirstCommandId(firstCommandId) {
    m_strText = title;
    m_faceColor = CTheme::CurrentColour(4);
    m_backColor = parent ? parent->GetBackColor() : 0;
    m_nCornerRadius = radius == -1 ? Metric(9) : radius;
    m_bOwnBackground = 1;
}

CScrollStrip::~CScrollStrip() = default;

void CScrollStrip::StyleButton(CQMPushButton* button) {
    if (!button) return;
    button->SetFaceColor(kButtonFace);
    button->SetFlags(kButtonFlags);
    button->SetStyle(CQM3DButton::kNoSelectionLook, 1);
    button->SetShape(0, 0, 0);
    button->SetFontSize(Metric(41));
}

void CScrollStrip::AddButton(CQMPushButton* button) {
    if (!button) return;
    button->WaitForIcon();
    AddChild(button);
    m_buttons.push_back(button);
}

void CScrollStrip::RemoveAllButtons() {
    DestroyChildren();
    m_buttons.clear();
    m_pNormal.reset();
    m_pLit.reset();
    m_pMotion.reset();
}

CQMPushButton* CScrollStrip::GetButton(int index) const {
    return index >= 0 && index < GetButtonCount() ? m_buttons[static_cast<std::size_t>(index)] : nullptr;
}

CQMRect CScrollStrip::HighlightFor(const CQMPushButton* button) const {
    CQMRect r(button->GetLeft() - m_nMargin, button->GetTop(), button->GetWidth() + 2 * m_nMargin, button->GetHeight());
    if (!IsColumn()) {
        r.y = 0;
        r.height = m_height;
    }
    return r;
}

void CScrollStrip::SelectButton(CQMPushButton* button, int, int animate) {
    if (!button) return;
    for (CQMPushButton* other : m_buttons)
        if (other != button) other->SetSelected(0, 0, 0);
    const CQMRect target = HighlightFor(button);
    button->SetSelected(1, 0, 0);
    if (!animate) {
        m_pMotion.reset();
        m_highlight = target;
        // A strip on the screen shows the jump at the next repaint.
        if (m_bDrawn) InvalidateIfOnScreen();
        return;
    }
    if (m_pMotion && m_pMotion->GetTarget() == target) return;
    m_pMotion = std::make_unique<CNavRectMove>(m_highlight, target, kGlideMs);
}

void CScrollStrip::SelectIndex(int index, int reserved, int animate) {
    if (CQMPushButton* button = GetButton(index)) SelectButton(button, reserved, animate);
}

int CScrollStrip::IndexOfCommand(int commandId) const {
    for (std::size_t i = 0; i < m_buttons.size(); ++i)
        if (m_buttons[i]->GetCommandId() == commandId) return static_cast<int>(i);
    return 0;
}

void CScrollStrip::FinishGlide() {
    if (!m_pMotion) return;
    m_highlight = m_pMotion->GetTarget();
    m_pMotion.reset();
}

void CScrollStrip::GetContentRect(CQMRect* out) const {
    if (!out) return;
    CQMRect r = GetClientRect();
    r.BreakOffRight(m_nSideColumnWidth, 0);
    r.Inset(m_nMargin, 0);
    r.BreakOffTop(m_nMargin, 0);
    *out = r;
}

void CScrollStrip::GetButtonArea(CQMRect* out) const {
    if (!out) return;
    const int band = Metric(24);
    CQMRect r(0, 0, m_width - m_nSideColumnWidth, m_height);
    r.Inset(band, 0);
    r.y = band;
    r.height = m_height - band;
    if (!m_strText.IsEmpty()) r.BreakOffTop(kTitleBand, 0);
    r.Inset(m_nMargin, m_nMargin);
    r.height -= 2;
    *out = r;
}

CQMRect CScrollStrip::SideColumn() const {
    return {m_width - m_nMargin - m_nSideColumnWidth, 0, m_nMargin + m_nSideColumnWidth, m_height};
}

// Renderings.

CDIBDC* CScrollStrip::Rendering(std::unique_ptr<CDIBDC>& slot, int lit) {
    if (m_width <= 0 || m_height <= 0) return nullptr;
    if (!slot || slot->m_width != m_width || slot->m_height != m_height) {
        slot = std::make_unique<CDIBDC>(m_width, m_height, ToScreenX(0), ToScreenY(0), 0, kRenderingFlags);
        RenderBody(slot.get(), lit);
    }
    return slot.get();
}

CDIBDC* CScrollStrip::GetNormalRendering() { return Rendering(m_pNormal, 0); }

CDIBDC* CScrollStrip::GetLitRendering() { return Rendering(m_pLit, 1); }

void CScrollStrip::RenderBody(CDIBDC* image, int lit) {
    if (!image) return;
    const COLORREF top = GetTopColor(), middle = GetMiddleColor(), bottom = GetBottomColor();
    // The body's cached pieces carry the colours they were made with.
    DropCachedImages();
    if (lit)
        SetBodyColors(AddColorsSaturated(top, kLitBoost), AddColorsSaturated(middle, kLitBoost),
                      AddColorsSaturated(bottom, kLitBoost));
    image->SetOriginFromWindow(this);
    if (GetCornerRadius() > 0) PaintBackground(image);
    CRRegionWnd::Draw(image);
    SetBodyColors(top, middle, bottom);
    DropCachedImages();
    // The renderings outlive a selection, which only the highlight shows: under it the tabs have
    // their selected face, elsewhere their normal one.
    std::vector<int> selected;
    for (CQMPushButton* button : m_buttons) {
        selected.push_back(button->IsSelected());
        button->SetSelected(lit, 0, 0);
    }
    DrawButtonsInto(image);
    for (std::size_t i = 0; i < m_buttons.size(); ++i) m_buttons[i]->SetSelected(selected[i], 0, 0);
    if (!(m_dwStripFlags & kInnerTopShadow) || (m_dwStripFlags & kNoInnerShadow)) return;
    if (std::unique_ptr<CAlphaDIBDC> shadow = MakeInnerShadow(image->m_width))
        shadow->DrawInto(image, 0, 0, 0, 0, image->m_width - m_nSideColumnWidth, shadow->m_height, kFullLevel);
}

void CScrollStrip::DrawButtonsInto(CDIBDC* image) {
    if (!image) return;
    for (CQMPushButton* button : m_buttons) {
        image->SetOriginFromWindow(button);
        button->Draw(image);
    }
    image->SetOriginFromWindow(this);
}

std::unique_ptr<CAlphaDIBDC> CScrollStrip::MakeInnerShadow(int width) const {
    const int height = (m_height - m_nMargin) / 2;
    if (Metric(13) <= 0 || width <= 0 || height <= 0) return nullptr;
    auto shadow = std::make_unique<CAlphaDIBDC>(width, height, 0, 0, 0x400);
    shadow->SetFlags(shadow->GetFlags() | 0x1100);
    shadow->Clear(0);
    shadow->m_alphaState = CAlphaDIBDC::kPremultiplied;
    shadow->DrawDropShadow(GetCornerRadius(), 6, 0, Metric(13), 0, Metric(14), Metric(12), -1, 0);
    return shadow;
}

// Painting.

// The side column within the context's clip: a clip pushed replaces the one before, and a repaint
// of the tabs alone (a glide step) would otherwise blend the shadow once more over a column it did
// not refresh.
CQMRect CScrollStrip::VisibleSideColumn(CQMDC* dc) const { return dc->GetVisibleRect(SideColumn()); }

void CScrollStrip::DrawSideShadow(CQMDC* dc) {
    if (m_nSideColumnWidth <= 0) return;
    if (!m_pShadow) m_pShadow = MakeInnerShadow(m_width - 2 * m_nMargin);
    const CQMRect column = VisibleSideColumn(dc);
    if (!m_pShadow || column.IsEmpty()) return;
    dc->PushClip(&column);
    m_pShadow->DrawInto(dc, m_nMargin, m_nMargin, 0, 0, m_pShadow->m_width, m_pShadow->m_height, kFullLevel);
    dc->PopClip();
}

void CScrollStrip::Paint(CQMDC* dc, int) {
    if (!dc || !m_bShown || !IsVisibleIn(dc)) return;
    CDIBDC* normal = GetNormalRendering();
    if (!normal) return;
    dc->SetOriginFromWindow(this);
    const CQMRect client = GetClientRect();
    const CQMRect lit = m_highlight.IntersectWith(client);
    CRectList outside;
    outside.AddRect(&client);
    if (!lit.IsEmpty()) outside.Subtract(&lit);
    for (int i = 0; i < outside.count; ++i)
        dc->BltFrom(outside.x[i], outside.y[i], normal, outside.x[i], outside.y[i], outside.width[i],
                    outside.height[i], 0);
    if (!lit.IsEmpty())
        if (CDIBDC* bright = GetLitRendering()) dc->BltFrom(lit.x, lit.y, bright, lit.x, lit.y, lit.width, lit.height, 0);
    if (const CQMRect column = VisibleSideColumn(dc); m_nSideColumnWidth > 0 && !column.IsEmpty()) {
        dc->PushClip(&column);
        for (CQMWindow* child = m_pFirstChild; child; child = child->GetNextSibling()) child->Paint(dc, 0);
        dc->SetOriginFromWindow(this);
        dc->PopClip();
        DrawSideShadow(dc);
    }
    m_bDrawn = 1;
    if (m_pOverlay) m_pOverlay->Draw(dc);
}

int CScrollStrip::PaintChildBackground(CQMDC* dc, CQMWindow* child, int x, int y, int width, int height) {
    if (!dc || !child || m_nSideColumnWidth <= 0) return 0;
    const int cx = child->ToScreenX(0) - ToScreenX(0), cy = child->ToScreenY(0) - ToScreenY(0);
    if (cx < m_width - m_nSideColumnWidth) return 0;
    CDIBDC* normal = GetNormalRendering();
    if (!normal) return 0;
    dc->BltFrom(x, y, normal, cx + x, cy + y, width, height, 0);
    return 1;
}

int CScrollStrip::CoversWithOverlay(CQMWindow* window) {
    if (!window || window == this) return 0;
    const CQMRect band(ToScreenX(m_nMargin), ToScreenY(0), m_width - 2 * m_nMargin - m_nSideColumnWidth, m_height);
    const CQMRect place = window->GetScreenRect();
    return band.Intersects(&place) ? 1 : 0;
}

void CScrollStrip::DrawOverlay(CQMDC* dc) {
    if (!dc) return;
    dc->SetOriginFromWindow(this);
    DrawSideShadow(dc);
}

CQMWindow* CScrollStrip::SendCommand(int id) {
    for (CQMPushButton* button : m_buttons)
        if (button->GetCommandId() == id) {
            SelectButton(button, 0, 1);
            return m_pParent ? m_pParent->SendCommand(id) : this;
        }
    return this;
}

void CScrollStrip::RepaintGlide(const CQMRect& area) {
    if (CQMDC* dc = g_pAnimationDC) {
        const CQMPoint origin = dc->GetScreenOrigin();
        dc->SetOriginFromWindow(this);
        dc->PushClip(&area);
        Paint(dc, 0);
        dc->PopClip();
        dc->SetScreenOrigin(origin.x, origin.y);
        return;
    }
    CQMDC dc(this);
    dc.PushClip(&area);
    Paint(&dc, 1);
    dc.PopClip();
}

int CScrollStrip::OnIdle(int busy) {
    int result = CQMWindow::OnIdle(busy);
    if (result == -1 || !m_pMotion) return result;
    const CQMRect old = m_highlight;
    result = 1;
    if (m_pMotion->Step(&m_highlight)) {
        const CQMRect area = Span(old, m_highlight);
        if (m_pOverlay) {
            if (g_pMainWnd) g_pMainWnd->InvalidateRect(CQMRect(area).Translate(ToScreenX(0), ToScreenY(0)), 0);
        } else {
            // Within a running animation set the set's frame shows the change.
            if (g_pAnimationDC) result = 0;
            RepaintGlide(area);
        }
    }
    if (m_pMotion->IsDone()) m_pMotion.reset();
    return result;
}
