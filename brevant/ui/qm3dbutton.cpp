#include "brevant/ui/qm3dbutton.h"

#include <algorithm>

#include "brevant/core/controldef.h"
#include "brevant/graphics/alphadibdc.h"
#include "brevant/graphics/colorfunctions.h"
#include "brevant/graphics/dibserv.h"
#include "brevant/ui/icon.h"
#include "brevant/ui/pressglow.h"
#include "brevant/ui/theme.h"

CQM3DButton::CQM3DButton(CQMWindow* parent, const CQMRect& rect, int commandId) : CQMButton(parent, rect, commandId) {}

CQM3DButton::~CQM3DButton() { DropFaces(); }

void CQM3DButton::SetStyle(std::uint32_t mask, int on) {
    if ((mask & kFlat) && on && !(m_dwFaceStyle & kFlat) && g_pTheme) m_nFontSize = g_pTheme->Metric(41);
    if (on)
        m_dwFaceStyle |= mask;
    else
        m_dwFaceStyle &= ~mask;
}

void CQM3DButton::SetTint(COLORREF colour) {
    SetFaceColor(BlendColorPercent(CTheme::CurrentColour(0), colour, 60));
}

void CQM3DButton::SetText(const CQMString& text, int ignored, int redraw) {
    if (text == m_strText) return;
    CQMWindow::SetText(text, ignored, redraw);
}

int CQM3DButton::HitTest(int x, int y) const {
    CDIBDC* face = m_pNormalFace ? m_pNormalFace->GetImage() : nullptr;
    auto* alpha = face ? static_cast<CAlphaDIBDC*>(face->GetAlphaDIB()) : nullptr;
    if (!alpha || !alpha->GetAlphaPlane()) return CQMButton::HitTest(x, y);
    if (!CQMButton::HitTest(x, y)) return 0;
    const int lx = x - ToScreenX(0), ly = y - ToScreenY(0);
    if (lx >= m_width || ly >= m_height) return 0;
    const CQMPoint offset = FaceOffset();
    const int fx = lx + offset.x, fy = ly + offset.y;
    if (fx < 0 || fy < 0 || fx >= alpha->m_width || fy >= alpha->m_height) return 0;
    // Premultiplied alpha holds how much shows through, in sixteenths.
    const int premultiplied = alpha->Premultiply();
    const std::uint8_t value = *alpha->GetAlphaAddress(fx, fy);
    return premultiplied == 1 ? value < 16 : value > 0;
}

void CQM3DButton::EraseRect(CQMDC* dc, int x, int y, int w, int h, CQMWindow* source) {
    if (!AnyChild(0)) {
        CQMWindow::EraseRect(dc, x, y, w, h, source);
        return;
    }
    // Children cover the middle: only the rim around them is erased.
    const int dx = GetBevelWidth() + GetCornerRadius() + 1, dy = GetBevelWidth() + 1;
    const CQMRect asked{x, y, w, h};
    const CQMRect bands[] = {{0, 0, m_width, dy},
                             {0, m_height - dy, m_width, dy},
                             {0, dy, dx, m_height - 2 * dy},
                             {m_width - dx, dy, dx, m_height - 2 * dy}};
    for (const CQMRect& band : bands) {
        const CQMRect part = band.IntersectWith(asked);
        if (!part.IsEmpty()) CQMWindow::EraseRect(dc, part.x, part.y, part.width, part.height, source);
    }
}

// The press protocol.

int CQM3DButton::OnPenDown(int x, int y, int keyState) {
    if (!CQMButton::OnPenDown(x, y, keyState)) return 0;
    if (!m_bPressed) return 1;  // a child of the disabled button took it
    if (!(m_dwFlags & (kQuietRelease | kNoHighlight))) m_nHighlight = kHighlightFull;
    if (!m_bBlinking) DeleteHighlightMotion();  // the full pressed face shows while held
    if (RepaintsOnPress()) Invalidate();
    if (m_pPressGlow) return 1;
    if (m_dwFlags & kActOnPress) {
        if (!(m_dwFlags & kQuietRelease)) StartPressHighlight();
        m_bPressed = 0;
        SendCommand(m_nCommandId);
        return 1;
    }
    if (m_bAutoRepeat) SendCommand(m_nCommandId);  // the timer adds the repeats
    return 1;
}

int CQM3DButton::OnPenMove(int x, int y, int) {
    if (!m_bPressed) return 0;
    const int inside = HitTest(x, y);
    if (inside == m_bPenInside) return 1;
    m_bPenInside = inside;
    if (!inside) {
        if (m_nPressCommand != kNoCommand && m_nReleaseCommand != kNoCommand) SendCommand(m_nReleaseCommand);
        if (m_pPressGlow) {
            m_bPressed = 0;
            m_pPressGlow->Release();
            m_bPressed = 1;
        }
    } else if (m_nPressCommand != kNoCommand) {
        SendCommand(m_nPressCommand);
    }
    Invalidate();
    return 1;
}

int CQM3DButton::OnPenUp(int x, int y, int keyState) {
    if (!m_bPressed) return CQMButton::OnPenUp(x, y, keyState);
    if (m_pPressGlow && m_pPressGlow->GetPhase() != CPressGlow::kFired) {
        StartPressHighlight();
        Invalidate();
        m_bPressed = 0;
        m_pPressGlow->Release();
        if (m_nPressCommand != kNoCommand) SendCommand(m_nPressCommand);  // reports the early release
        return 1;
    }
    if (RepaintsOnPress() && (!HitTest(x, y) || (m_dwFlags & kNoHighlight))) Invalidate();
    return CQMButton::OnPenUp(x, y, keyState);
}

void CQM3DButton::NotifyPen() {
    if (m_bPressed) {
        if (m_nReleaseCommand != kNoCommand) SendCommand(m_nReleaseCommand);
        FadeHighlight();
        m_bPressed = 0;
    }
    CQMWindow::NotifyPen();
}

void CQM3DButton::Click() {
    m_bPressed = 0;
    Invalidate();
    CQMButton::Click();
}

int CQM3DButton::IsTwinOf(CQMWindow* other) {
    return other && other->GetWidth() == m_width && other->GetHeight() == m_height &&
                   other->GetFaceColor() == m_faceColor && other->GetBackColor() == m_backColor &&
                   other->GetCornerRadius() == GetCornerRadius() && other->GetEdgeWidth() == GetEdgeWidth() &&
                   other->GetBevelWidth() == GetBevelWidth()
               ? 1
               : 0;
}

// Icon and look.

void CQM3DButton::SetIcon(const CQMString& name, int layoutCode) {
    const CQMString current = m_pIcon ? m_pIcon->GetName() : CQMString("");
    if (name == current) return;
    if (!m_pIcon && !name.IsEmpty()) m_bTextChanged = 1;  // the text has less room now: fit it again
    CQMButton::SetIcon(name, layoutCode);
}

void CQM3DButton::SetIconIfChanged(const CQMString& name, int layoutCode, int redraw) {
    const CQMString current = m_pIcon ? m_pIcon->GetName() : CQMString("");
    if (name == current) return;
    CQMButton::SetIcon(name, layoutCode);
    if (redraw && IsOnScreen()) Invalidate();
}

void CQM3DButton::CopyLookFrom(CQM3DButton* other) {
    ClearIcon();
    if (!other) return;
    SetText(other->m_strText, 0, 0);
    m_nLayoutCode = other->m_nLayoutCode;
    m_strIconName = other->m_strIconName;
    if (other->m_pIcon && other->m_bIconOwned) {
        m_pIcon = CIcon::Clone(*other->m_pIcon);
        m_bIconOwned = 1;
    } else {
        m_pIcon = other->m_pIcon;
    }
}

COLORREF CQM3DButton::GetPressedFaceColor() const { return CTheme::CurrentColour(15); }

void CQM3DButton::ApplyControlDef(const CControlDef& def) {
    if (!(def.m_flags & CControlDef::kThemeColours)) SetFaceColor(def.m_faceColor);
    if (!(def.m_flags & CControlDef::kThemeTextColour)) SetTextColor(def.m_textColor);
    if (!(def.m_flags & CControlDef::kThemeEdge)) SetEdgeWidth(def.m_edgeWidth);
    if (!(def.m_flags & CControlDef::kThemeBevel)) SetBevelWidth(def.m_bevelWidth);
    if (!(def.m_flags & CControlDef::kThemeRadius)) SetCornerRadius(def.m_cornerRadius);
    if (!(def.m_flags & CControlDef::kThemeFontSize)) SetFontSize(def.m_fontSize);
}
