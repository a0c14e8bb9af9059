#include "brevant/ui/editwnd.h"

#include <algorithm>
#include <cstdlib>

#include "brevant/graphics/alphadibdc.h"
#include "brevant/graphics/roundrect.h"
#include "brevant/ui/navgeo.h"
#include "brevant/ui/theme.h"
#include "brevant/ui/throughimage.h"
#include "brevant/ui/windowhost.h"
#include "common/tickdifference.h"

CEditWnd::CEditWnd(CQMWindow* parent, const CQMRect& rect, std::uint32_t styleFlags, int orientation)
    : CQMWindow(parent, rect, kKindPlain),
      m_barColor(CTheme::CurrentColour(24)),
      m_barColor2(CTheme::CurrentColour(25)),
      m_frameColor(CTheme::CurrentColour(4)),
      m_dwStyleFlags(styleFlags),
      m_nOrientation(orientation) {
    if (m_faceColor == 0) m_faceColor = kDefaultFace;
    m_nFontSize = kAutomatic;
    m_nCornerRadius = kAutomatic;
    m_nBevelWidth = 0;
}

CEditWnd::~CEditWnd() = default;

bool CEditWnd::IsVisibleNow() { return IsShown() && !(g_pMainWnd && g_pMainWnd->IsWindowBlocked(this)); }

// Values.

void CEditWnd::SetValue(int value, int redraw, int animate, int msPerRange) {
    const int v = std::clamp(value, 0, 100);
    const int span = std::abs(std::max(m_nValue, 0) - v);
    MoveValue(v, redraw, animate, static_cast<std::uint32_t>(std::max(span * msPerRange / 100, 1)));
}

void CEditWnd::MoveValue(int v, int redraw, int animate, std::uint32_t duration) {
    if (v == m_nValue && !m_bRedrawPending) {
        m_pMotion.reset();
        return;
    }
    if (!animate) {
        m_pMotion.reset();
        m_nValue = v;
        m_bRedrawPending = 0;
        if (redraw && IsShown()) Invalidate();
        return;
    }
    if (!m_pMotion || m_pMotion->GetTarget() != v) m_pMotion = std::make_unique<CNavLinear>(m_nValue, v, duration);
}

int CEditWnd::GetValue() const { return m_pMotion ? m_pMotion->GetTarget() : m_nValue; }

void CEditWnd::SetFrameColor(COLORREF colour) {
    m_frameColor = colour;
    m_pFrame.reset();
}

void CEditWnd::SetBarColor(COLORREF colour) {
    if (colour == m_barColor && colour == m_barColor2) return;
    m_pFill.reset();
    m_barColor = m_barColor2 = colour;
    m_bRedrawPending = 1;
}

void CEditWnd::SetText(const CQMString& text, int ignored, int redraw) {
    m_bRedrawPending = text != m_strText ? 1 : 0;
    CQMWindow::SetText(text, ignored, redraw);
}

int CEditWnd::OnIdle(int busy) {
    const int result = CQMWindow::OnIdle(busy);
    if (result == -1) return result;
    const bool visible = IsVisibleNow();
    if (m_pMotion) {
        if (m_pMotion->Step(&m_nValue) && visible) {
            Invalidate();
            m_bRedrawPending = 0;
        }
        if (m_pMotion->IsDone()) m_pMotion.reset();
    }
    if (m_bRedrawPending && visible) {
        Invalidate();
        m_bRedrawPending = 0;
    }
    return result;
}

void CEditWnd::AddDirtyRect(CRectList* list) {
    if (!list) return;
    const CQMRect place = GetScreenRect();
    list->AddRect(&place);
}

// Touch.

void CEditWnd::SetTouchCommands(int a, int b, int release, int fourth) {
    m_nTouchA = a;
    m_nTouchB = b;
    m_nReleaseCommand = release;
    m_nTouchValue = fourth;
}

void CEditWnd::TouchToSet(int x) {
    if (m_width < 1) return;
    SetValue(std::clamp((x - ToScreenX(0)) * 100 / m_width, 0, 100), IsShown(), 1, kTouchMsPerRange);
    m_dwPressTick = platform::TickCount();
}

int CEditWnd::OnPenDown(int x, int y, int) {
    if (!HitTest(x, y)) return 0;
    if (!HasTouchToSet()) {
        if (m_nPressCommand == kNone) return 0;
        m_bPressed = true;
        Invalidate();
        return 1;
    }
    m_bPressed = true;
    TouchToSet(x);
    return 1;
}

int CEditWnd::OnPenMove(int x, int y, int) {
    if (!m_bPressed || !HitTest(x, y)) return 0;
    if (HasTouchToSet()) TouchToSet(x);
    return 1;
}

int CEditWnd::OnPenUp(int x, int y, int) {
    if (!m_bPressed) return 0;
    m_bPressed = false;
    KillTimer();
    Invalidate();
    if (m_nReleaseCommand != kNone) {
        if (TicksSince(m_dwPressTick) < kQuickTouchMs && m_pMotion) {
            // A tap lands where it touched at once: the owner reads the value with the command.
            m_nValue = m_pMotion->GetTarget();
            m_pMotion.reset();
        }
        if (m_pParent) m_pParent->OnCommand(m_nReleaseCommand, 1);
    }
    if (HitTest(x, y) && m_nPressCommand != kNone && m_pParent) m_pParent->OnCommand(m_nPressCommand, 1);
    return 1;
}

// Drawing.

void CEditWnd::Draw(CQMDC* dc) {
    CQMWindow::Draw(dc);
    DrawThroughImage(dc, m_width, m_height, [this](CDIBDC* image) { DrawBar(image); });
}

void CEditWnd::DrawBar(CDIBDC* dc) {
    if (m_width < 1 || m_height < 1) return;  // nothing to fill, and no length to divide by
    const int fontSize = DrawingFontSize();
    const int radius = m_nCornerRadius < 0 || m_nCornerRadius == kAutomatic ? m_height / 2 - 1 : m_nCornerRadius;
    const int bevel = m_nBevelWidth < 1 ? std::min(m_height / 8, 10) : m_nBevelWidth;
    if (TestStyleFlag(kFlatBar))
        DrawFlatBar(dc);
    else if (m_height >= 2)
        DrawRoundedBar(dc, bevel, std::min(radius, m_height / 2 - 1));
    if (m_strText.IsEmpty()) return;
    CQMRect rect = GetClientRect();
    rect.Inset(bevel, bevel);
    dc->SetColor(m_textColor);
    dc->SelectFont(fontSize);
    dc->DrawText(m_strText, rect, 18);
}

void CEditWnd::DrawRoundedBar(CDIBDC* dc, int e, int radius) {
    const bool vertical = m_nOrientation == 1;
    const int length = vertical ? m_height : m_width;
    const int inner = length - 2 * e;
    const int f = m_nValue > 0 ? std::min(m_nValue * inner / 100 + 2 * e, length) : 0;
    const int innerWidth = m_width - 2 * e, innerHeight = m_height - 2 * e;
    if (!m_pFrame && innerWidth > 0 && innerHeight > 0) {
        const int frameRadius = std::max(std::min(radius, std::min(innerWidth, innerHeight) / 2 - 1), 0);
        m_pFrame = std::make_unique<CRoundRect>(innerWidth, innerHeight, frameRadius, 1, m_frameColor, 0, 0, 0xF,
                                                CRoundRect::kAdditive);
    }
    if (!m_pFill) {
        m_pFill = std::make_unique<CAlphaDIBDC>(m_width, m_height, 0, 0, 0);
        m_pFill->FillAlpha(0);
        m_pFill->FillRoundRectAlpha(m_barColor, 0, 0, m_width, m_height, std::max(radius, 0), 100);
        m_pFill->FillGradient(GetClientRect(), m_barColor, m_barColor2, vertical ? 3 : 1, nullptr);
    }
    // Both rounded ends of the fill show at any length: half of it from each end of the image.
    const int first = f / 2, second = f - f / 2;
    if (vertical) {
        m_pFill->DrawInto(dc, 0, m_height - first, 0, m_height - first, m_width, first, 16);
        m_pFill->DrawInto(dc, 0, m_height - f, 0, 0, m_width, second, 16);
    } else {
        m_pFill->DrawInto(dc, 0, 0, 0, 0, first, m_height, 16);
        m_pFill->DrawInto(dc, first, 0, m_width - second, 0, second, m_height, 16);
    }
    if (m_pFrame) m_pFrame->Draw(dc, e, e);
}

void CEditWnd::DrawFlatBar(CDIBDC* dc) {
    if (!m_pFrame)
        m_pFrame = std::make_unique<CRoundRect>(m_width, m_height, 0, 1, m_frameColor, 0, 0, 0xF,
                                                CRoundRect::kAdditive | CRoundRect::kInverted);
    m_pFrame->Draw(dc, 0, 0);
    CQMRect inner = GetClientRect();
    inner.Inset(1, 1);
    if (inner.width < 1 || inner.height < 1) return;
    dc->FillRectAlpha(inner, 0, 150);
    if (m_nValue <= 0) return;
    dc->FillRect(m_barColor, inner.x, inner.y, std::max(m_nValue * inner.width / 100, 1), inner.height);
}
