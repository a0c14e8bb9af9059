/*
 * Keeps a button's latched selection as a level from 0 to 32 and turns taps, clicks and direct
 * calls into changes of it. A change is either stored at once or given to a CNavLinear motion,
 * which OnIdle steps into m_nSelection while the button is shown and unblocked. While a motion
 * exists, its target decides whether the button counts as selected, so code that stores a level
 * directly also drops the motion.
 */
#include "brevant/ui/qmpushbutton.h"

#include "brevant/core/controldef.h"
#include "brevant/graphics/colorfunctions.h"
#include "brevant/graphics/textfit.h"
#include "brevant/ui/navgeo.h"
#include "brevant/ui/pressglow.h"
#include "brevant/ui/theme.h"
#include "brevant/ui/windowhost.h"

CQMPushButton::CQMPushButton(CQMWindow* parent, const CQMRect& rect, int commandId)
    : CQM3DButton(parent, rect, commandId), m_selectionColor(CTheme::CurrentColour(17)) {
    // Compared after conversion, so a colour that only becomes zero in 16 bits is replaced as well
    // as pure black.
    if (ToRGB565(m_textColor) == 0) m_textColor = RGB565ToColorRef(kNearBlack565);
}

CQMPushButton::~CQMPushButton() = default;

bool CQMPushButton::IsBlocked() { return g_pMainWnd && g_pMainWnd->IsWindowBlocked(this); }

// A button fading out from level 20 already answers 0, and one just starting from 0 toward 32
// already answers 1, so a second tap during the fade turns it back.
int CQMPushButton::IsSelected() const {
    return (m_pSelectionMotion ? m_pSelectionMotion->GetTarget() : m_nSelection) > 0;
}

void CQMPushButton::SetSelected(int on, int, int animate) {
    const int target = on ? kSelectedLevel : 0;
    if (animate && IsBlocked()) {
        m_pSelectionMotion.reset();  // a tap's motion still running would undo the change
        m_nSelection = target;
        // CQMWindow::OnIdle looks at this flag and invalidates the window once it is shown and no
        // longer blocked.
        m_bPendingRedraw = 1;
        return;
    }
    if (!IsShown()) animate = 0;
    // Nothing is invalidated on this path; the new level shows at the next draw.
    if (!animate) {
        m_pSelectionMotion.reset();
        m_nSelection = target;
        return;
    }
    if (m_nSelection == target && !m_pSelectionMotion) return;
    // With no opacity or no highlight there is nothing to fade, so the level jumps to its target
    // and is painted at once.
    if (m_nOpacity < 1 || (m_dwFlags & kNoHighlight)) {
        m_nSelection = target;
        m_pSelectionMotion.reset();
        PaintNow(0);
        ReleaseGlow();
        return;
    }
    // Restarting a motion that already heads for the target would stretch the fade. One heading
    // the other way is replaced and starts from the present level, so turning back at 20 runs from
    // 20 and not from 32.
    if (m_pSelectionMotion && m_pSelectionMotion->GetTarget() == target) return;
    m_pSelectionMotion = std::make_unique<CNavLinear>(m_nSelection, target, kSelectionMs);
}

void CQMPushButton::Select(int on) {
    SetBlinking(0);
    SetSelected(on, 0, 1);
}

// Unlike SetSelected this does not ask whether the button is shown or blocked: IsSelected changes
// at once, while the level waits until OnIdle may step it.
void CQMPushButton::AnimateSelection(int on) {
    if (m_dwFaceStyle & kNoSelectionLook) return;
    const int target = on ? kSelectedLevel : 0;
    if (m_pSelectionMotion && m_pSelectionMotion->GetTarget() == target) return;
    m_pSelectionMotion = std::make_unique<CNavLinear>(m_nSelection, target, kSelectionMs);
}

void CQMPushButton::FinishSelection() {
    if (!m_pSelectionMotion) return;
    m_nSelection = m_pSelectionMotion->GetTarget();
    m_pSelectionMotion.reset();
}

// With both mode bits set a tap changes nothing; with kTapNeverDeselects alone a tap can only
// switch the button on.
void CQMPushButton::ToggleByTap() {
    const bool selected = IsSelected();
    if ((selected && !(m_dwSelectionMode & kTapNeverDeselects)) ||
        (!selected && !(m_dwSelectionMode & kTapNeverSelects)))
        AnimateSelection(!selected);
}

void CQMPushButton::ApplyColor(COLORREF colour) {
    m_faceColor = colour;
    m_selectionColor = ScaleColor(1.5, colour);
    // A square button with a parent takes the parent's face as its background; a rounded one, or
    // one without a parent, keeps its own colour.
    m_backColor = GetCornerRadius() < 1 && m_pParent ? m_pParent->GetFaceColor() : colour;
}

void CQMPushButton::SetText(const CQMString& text, int ignored, int redraw) {
    if (TestStyle(kStyleLineBreaks)) {
        CQM3DButton::SetText(WrapText(m_nFontSize, text, GetInnerRect().width, 12, nullptr), ignored, redraw);
        return;
    }
    CQM3DButton::SetText(text, ignored, redraw);
}

int CQMPushButton::OnPenDown(int x, int y, int keyState) {
    if (!IsEnabled() || m_nInputLock) return 0;
    if ((m_dwFlags & kActOnPress) && HitTest(x, y)) {
        ToggleByTap();
        // A running motion invalidates by itself in OnIdle, so a redraw is asked for only when the
        // tap started none.
        if (!(m_dwFaceStyle & kNoSelectionLook) && !m_pSelectionMotion) Invalidate();
        PlayClickSound();
        // Sent after the toggle, so whoever receives the command reads the new state from
        // IsSelected.
        SendCommand(m_nCommandId);
        return 1;
    }
    return CQM3DButton::OnPenDown(x, y, keyState);
}

int CQMPushButton::OnPenUp(int x, int y, int keyState) {
    if (!IsEnabled() || !m_bPressed) {
        m_bPressed = 0;
        return 0;
    }
    // A glow that has neither fired nor completed ends here: its press command goes out if there
    // is one, and the selection stays as it was.
    if (m_pPressGlow && m_pPressGlow->GetPhase() != CPressGlow::kFired &&
        m_pPressGlow->GetPhase() != CPressGlow::kCompleted) {
        m_bPressed = 0;
        if (m_nPressCommand != kNoCommand) SendCommand(m_nPressCommand);
        m_pPressGlow->Release();
        StartPressHighlight();
        return 1;
    }
    if (m_dwFlags & kHoldToActivate) {
        Invalidate();
        m_bPressed = 0;
        return 1;
    }
    if (!HitTest(x, y)) return CQM3DButton::OnPenUp(x, y, keyState);
    // Read before the toggle, because afterwards IsSelected answers with the new target.
    const bool wasSelected = IsSelected();
    ToggleByTap();
    if (m_dwFaceStyle & kNoSelectionLook) return CQM3DButton::OnPenUp(x, y, keyState);
    if (wasSelected) {
        // Invalidate is called with the button marked as released, then the mark is restored so
        // that CQMButton::OnPenUp still finds it pressed.
        m_bPressed = 0;
        Invalidate();
        m_bPressed = 1;
        return CQMButton::OnPenUp(x, y, keyState);
    }
    if ((m_dwFlags & kIconAtOpacity) && GetBackdrop()) Invalidate();
    return CQM3DButton::OnPenUp(x, y, keyState);
}

void CQMPushButton::Click() {
    ToggleByTap();
    if (IsSelected()) {
        StartPressHighlight();
        if (IsShown() && !IsBlocked()) Invalidate();
    }
    m_bPressed = 0;
    CQMButton::Click();
}

int CQMPushButton::OnIdle(int busy) {
    int result = CQM3DButton::OnIdle(busy);
    // The test for -1 stands first, so no member is read once the base has asked for the pass to
    // stop.
    if (result == -1 || !IsShown() || !m_pSelectionMotion || IsBlocked()) return result;
    if (m_pSelectionMotion->Step(&m_nSelection)) {
        Invalidate();
        result = 1;
    }
    if (m_pSelectionMotion->IsDone()) m_pSelectionMotion.reset();
    return result;
}

void CQMPushButton::StartPressHighlight() {
    if (!(m_dwFlags & kNoPressFlash)) CQM3DButton::StartPressHighlight();
}

COLORREF CQMPushButton::GetPressedTextColor() const {
    return m_dwFlags & kNoPressFlash ? m_textColor : CTheme::CurrentColour(16);
}

void CQMPushButton::ApplyControlDef(const CControlDef& def) {
    CQM3DButton::ApplyControlDef(def);
    // Set after the base has applied the definition, so nothing done there can overwrite it.
    if (def.m_flags & CControlDef::kSelectionFromFace) m_selectionColor = def.m_faceColor;
}
