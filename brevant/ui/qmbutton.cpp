#include "brevant/ui/qmbutton.h"

#include <algorithm>

#include "brevant/graphics/colorfunctions.h"
#include "brevant/ui/icon.h"
#include "brevant/ui/iconcache.h"
#include "brevant/ui/navgeo.h"
#include "brevant/ui/pressglow.h"
#include "brevant/ui/screencopy.h"
#include "brevant/ui/theme.h"
#include "brevant/ui/themesound.h"
#include "brevant/ui/windowhost.h"
#include "common/tickdifference.h"

namespace {

constexpr std::uint32_t kHighlightMs = 200;
constexpr std::uint32_t kBlinkHalfCycleMs = 300;
constexpr int kMaxRepeatCount = 100;

CThemeSound* ThemeSound(const CQMString& name) {
    if (name.IsEmpty() || !g_pTheme) return nullptr;
    return g_pTheme->GetSound(name);
}

const char16_t* const kSymbolNames[] = {
    u"PLAY",      u"STOP",          u"PAUSE",      u"RIGHT", u"LEFT",   u"UP",         u"DOWN",
    u"FFWD",      u"RWD",           u"TRACK_FORWARD", u"TRACK_BACK", u"RECORD", u"POWER", u"EJECT",
    u"UP",        u"DOWN",          u"UP_DOWN",    u"LEFT_RIGHT", u"LIST_PLUS", u"LIST_MINUS", u"CHECK",
    nullptr,      u"RANDOM",        u"REPEAT",     u"HOME",  u"REPLAY", u"ADVANCE"};

}  // namespace

CQMButton::CQMButton(CQMWindow* parent, const CQMRect& rect, int commandId)
    : CQMWindow(parent, rect, kKindButton), m_pOwner(parent), m_nCommandId(commandId) {
    const std::uint32_t now = platform::TickCount();
    m_dwLastRepeatTick = m_dwRepeatStartTick = m_dwLastReleaseTick = m_dwLastPressTick = now;
    m_nTextFormat = 18;
    m_bOwnBackground = 1;
    SetPressSound(g_pTheme ? g_pTheme->GetPressSoundName() : CQMString("click1.wav"));
    SetReleaseSound(g_pTheme ? g_pTheme->GetReleaseSoundName() : CQMString("click2.wav"));
}

CQMButton::~CQMButton() {
    ClearIcon();
    DeleteGlow();
}

void CQMButton::MakeFlat() {
    m_dwFlags |= kFlatButton;
    SetShape(0, 0, 0);
    m_backColor = 0x808080;
}

void CQMButton::SetCommands(int pressId, int releaseId) {
    m_nPressCommand = pressId;
    m_nReleaseCommand = releaseId;
}

void CQMButton::SetRepeatRate(int startMs, int fastestMs, int speedUpDelayMs, int speedUpTimeMs) {
    auto u16 = [](int v) { return static_cast<std::uint16_t>(v); };
    m_wStartInterval = startMs ? u16(startMs) : 1;
    m_wFastestInterval = fastestMs ? u16(fastestMs) : 1;
    m_wSpeedUpDelay = u16(speedUpDelayMs);
    m_wSpeedUpTime = u16(speedUpTimeMs);
    m_wCurrentInterval = u16(startMs);
}

void CQMButton::SetPressSound(const CQMString& name) { m_pPressSound = ThemeSound(name); }

void CQMButton::SetReleaseSound(const CQMString& name) { m_pReleaseSound = ThemeSound(name); }

void CQMButton::PlayClickSound() {
    if (!g_pTheme) return;
    if (CThemeSound* sound = ThemeSound(g_pTheme->GetPressSoundName())) sound->Play(0);
}

void CQMButton::PlaySound(CThemeSound* sound) {
    if (sound) sound->Play(0);
}

void CQMButton::SetIconOffset(int xPercent, int yPercent) {
    m_nIconOffsetX = static_cast<std::int16_t>(xPercent);
    m_nIconOffsetY = static_cast<std::int16_t>(yPercent);
}

// Icons.

void CQMButton::SetSymbol(int n) {
    const char16_t* name = n >= 1 && n <= 27 ? kSymbolNames[n - 1] : nullptr;
    SetIcon(name ? CQMString(u"MAIN\\96PT\\TRANSPORT\\", name) : CQMString(""), -1);
}

void CQMButton::SetSymbolOrIcon(int n, const CQMString& name) {
    if (n == 22)
        SetIcon(name, -1);
    else
        SetSymbol(n);
}

void CQMButton::SetIcon(const CQMString& name, int layoutCode) {
    if (layoutCode >= 0) m_nLayoutCode = static_cast<std::uint8_t>(layoutCode);
    ClearIcon();
    if (!name.IsEmpty() && g_pIconCache) {
        m_pIcon = g_pIconCache->Find(name, m_dwFlags & (kIconTinted | kIconFaded));
        if (!m_pIcon) {
            m_pIcon = new CIcon;
            m_pIcon->SetName(name);
            if (m_dwFlags & kIconTinted) m_pIcon->SetVariant(kIconTinted);
            if (m_dwFlags & kIconFaded) m_pIcon->SetVariant(kIconFaded);
            g_pIconCache->Add(m_pIcon);
        }
    }
    m_strIconName = name;
    m_bIconOwned = 0;
}

CIcon* CQMButton::GetIcon() {
    if (m_pIcon && !m_bIconOwned && g_pIconCache && !g_pIconCache->Contains(m_pIcon)) {
        m_pIcon = nullptr;  // gone with a cache flush
        SetIcon(CQMString(m_strIconName), -1);
    }
    return m_pIcon;
}

void CQMButton::ClearIcon() {
    if (m_bIconOwned) delete m_pIcon;
    m_pIcon = nullptr;
    m_bIconOwned = 0;
}

void CQMButton::WaitForIcon() {
    if (CIcon* icon = GetIcon()) icon->WaitForImage();
}

// Geometry and drawing.

int CQMButton::HitTest(int x, int y) const {
    const int x0 = ToScreenX(0), y0 = ToScreenY(0);
    return x >= x0 && x <= x0 + m_width && y >= y0 && y <= y0 + m_height ? 1 : 0;
}

CQMWindow* CQMButton::FindWindowAt(int x, int y) { return HitTest(x, y) ? this : nullptr; }

void CQMButton::Draw(CQMDC* dc) {
    CQMWindow::Draw(dc);
    if (m_bPressed) {
        const COLORREF pressed = CTheme::CurrentColour(15);
        dc->Draw3DBox(pressed, 1, 0, 0, m_width, m_height, GetEdgeWidth());
        DrawCached(dc, pressed);
        return;
    }
    if (GetBevelWidth() > GetEdgeWidth())
        dc->Draw3DBox(m_faceColor, 0, 0, 0, m_width, m_height, GetBevelWidth());
    else
        dc->Draw3DBox(m_faceColor, 1, 0, 0, m_width, m_height, GetEdgeWidth());
    DrawCached(dc, m_faceColor);
}

int CQMButton::DeferPaint() {
    if (!g_pMainWnd || !g_pMainWnd->IsWindowBlocked(this)) return 0;
    m_bPendingRedraw = 1;
    return 1;
}

int CQMButton::DrawCached(CQMDC* dc, COLORREF colour) {
    CIcon* icon = GetIcon();
    if (!icon) return 0;
    const int opacity = m_dwFlags & kIconAtOpacity ? m_nOpacity : 100;
    int drawFlags = IsEnabled() ? 0 : CIcon::kDrawDisabled;
    if (m_dwFlags & kIconErasesShape) drawFlags |= CIcon::kDrawEraseShape;
    icon->Draw(this, dc, colour, GetIconRect(), drawFlags, std::nullopt, opacity);
    return 1;
}

COLORREF CQMButton::GetPressedTextColor() const { return CTheme::CurrentColour(16); }

COLORREF CQMButton::GetGreyedTextColor() const { return BlendColor(GetFaceColor(), m_textColor, 0.4); }

// The press protocol.

int CQMButton::OnPenDown(int x, int y, int keyState) {
    if (!IsEnabled()) return CQMWindow::OnPenDown(x, y, keyState);
    if (m_bPressed || !IsShown() || !HitTest(x, y)) return 0;
    PlaySound(m_pPressSound);
    if (m_dwFlags & kHoldToActivate) {
        m_bPressed = m_bPenInside = 1;
        DeleteGlow();
        m_pPressGlow = std::make_unique<CPressGlow>(this, m_strGlowText);
        return 1;
    }
    if (m_nPressCommand != kNoCommand) SendCommand(m_nPressCommand);
    m_bPressed = m_bPenInside = 1;
    const std::uint32_t now = platform::TickCount();
    if (m_bAutoRepeat) {
        SetTimer(kRepeatTickMs);
        m_wCurrentInterval = m_wStartInterval;
        m_dwLastRepeatTick = m_dwRepeatStartTick = now;
    }
    m_dwLastPressTick = now;
    if (m_nReleaseCommand != kNoCommand || m_nPressCommand != kNoCommand) m_dwFlags &= ~kActOnPress;
    return 1;
}

int CQMButton::OnPenUp(int x, int y, int keyState) {
    if (!IsEnabled()) return CQMWindow::OnPenUp(x, y, keyState);
    if (!m_bPressed) return 0;
    if (m_pPressGlow) {
        if (m_pPressGlow->GetPhase() != CPressGlow::kFired) {
            StartPressHighlight();
            m_bPressed = 0;
            m_pPressGlow->Release();
            return 1;
        }
        m_pPressGlow->Release();
    }
    m_bPressed = 0;
    KillTimer();
    if (HitTest(x, y)) {
        if (m_nReleaseCommand != kNoCommand) {
            if (!(m_dwFlags & (kQuietRelease | kNoHighlight))) StartPressHighlight();
            SendCommand(m_nReleaseCommand);
            return 1;
        }
        PlaySound(m_pReleaseSound);
        m_dwLastReleaseTick = platform::TickCount();
        if (!(m_dwFlags & kNoHighlight)) StartPressHighlight();
        if (!m_bAutoRepeat && !(m_dwFlags & kActOnPress)) SendCommand(m_nCommandId);
        return 1;
    }
    FadeHighlight();
    if (m_nReleaseCommand == kNoCommand) return 0;
    SendCommand(m_nReleaseCommand);  // wherever the pen is lifted
    return 1;
}

int CQMButton::OnPenMove(int, int, int) { return 0; }

int CQMButton::OnCommand(int id, int fromChild) {
    return m_pOwner && m_pOwner->OnCommand(id, fromChild) ? 1 : 0;
}

CQMWindow* CQMButton::SendCommand(int id) { return m_pOwner ? m_pOwner->SendCommand(id) : this; }

void CQMButton::ReleaseGlow() {
    if (m_pPressGlow) m_pPressGlow->Release();
}

void CQMButton::DeleteGlow() {
    if (!m_pPressGlow) return;
    m_pPressGlow->Stop();
    m_pPressGlow.reset();
}

void CQMButton::NotifyChildren() {
    if (m_bPressed) {
        m_bPressed = 0;
        ReleaseGlow();
        KillTimer();
        // The screen under the button as the main window paints it now, without the press.
        if (g_pMainWnd && m_bShown && m_width > 0 && m_height > 0) {
            const CQMRect place = GetScreenRect();
            if (std::unique_ptr<CDIBDC> image = g_pMainWnd->RenderRectToImage(0, place)) {
                CQMDC screen(this);
                CopyImageToScreen(screen, *image, place);
            }
        }
    }
    CQMWindow::NotifyChildren();
}

void CQMButton::ReleaseQuietly() {
    if (!IsEnabled() || !m_bPressed) return;
    ReleaseGlow();
    m_bPressed = 0;
    KillTimer();
    PaintNow(0);
}

void CQMButton::Click() {
    FadeHighlight();
    m_bPressed = 0;
    SendCommand(m_nCommandId);
}

// Auto-repeat.

int CQMButton::RepeatCount() {
    const std::uint32_t now = platform::TickCount();
    const std::uint32_t sinceLast = TickDifference(now, m_dwLastRepeatTick);
    std::uint32_t count = 1;
    if (m_wSpeedUpTime != 0) {
        const std::uint32_t e = TickDifference(now, m_dwRepeatStartTick);
        if (e < m_wSpeedUpDelay) {
            m_wCurrentInterval = m_wStartInterval;
            return 0;
        }
        if (e > static_cast<std::uint32_t>(m_wSpeedUpDelay) + m_wSpeedUpTime) {
            m_wCurrentInterval = m_wFastestInterval;
            count = sinceLast / m_wFastestInterval;
        } else {
            const std::uint32_t t = e - m_wSpeedUpDelay;
            const std::int64_t shrunk =
                m_wStartInterval - static_cast<std::int64_t>(m_wStartInterval - m_wFastestInterval) * t / m_wSpeedUpTime;
            m_wCurrentInterval = static_cast<std::uint16_t>(std::max<std::int64_t>(shrunk, m_wFastestInterval));
            if (t > static_cast<std::uint32_t>(m_wFastestInterval) + m_wSpeedUpDelay)
                count = sinceLast / m_wCurrentInterval;
        }
        count = std::clamp<std::uint32_t>(count, 1, kMaxRepeatCount);
    }
    if (sinceLast < m_wCurrentInterval || count < 1) return 0;
    return static_cast<int>(count);
}

void CQMButton::OnTimer() {
    if (!m_bPressed || !m_bAutoRepeat) return;
    if (!IsEnabled()) {
        OnPenUp(0, 0, 0);
        KillTimer();
        // Disabled while held: no pen-up will reach this press, so it ends here; else the next
        // press after enabling would be refused.
        m_bPressed = 0;
        return;
    }
    const int count = RepeatCount();
    if (count < 1) return;
    m_dwLastRepeatTick = platform::TickCount();
    if (!OnCommand(m_nCommandId, static_cast<std::uint16_t>(count))) SendCommand(m_nCommandId);
}

// Highlight, blink and glow.

void CQMButton::StartHighlightMotion(int from, int to, std::uint32_t duration) {
    m_pHighlightMotion = std::make_unique<CNavLinear>(from, to, duration);
}

void CQMButton::DeleteHighlightMotion() { m_pHighlightMotion.reset(); }

void CQMButton::StartPressHighlight() {
    const int old = m_nHighlight;
    m_nHighlight = kHighlightFull;
    StartHighlightMotion(kHighlightFull, 0, kHighlightMs);
    if (old != kHighlightFull && IsOnScreen()) Invalidate();
}

void CQMButton::FadeHighlight() {
    if (m_nHighlight == 0 && !m_pHighlightMotion) return;
    if (m_pHighlightMotion && m_pHighlightMotion->GetTarget() == 0) return;
    StartHighlightMotion(m_nHighlight, 0, static_cast<std::uint32_t>(m_nHighlight) * kHighlightMs / kHighlightFull);
}

void CQMButton::SetBlinking(int on) {
    if (m_bBlinking == on) return;
    m_bBlinking = on;
    if (on && !m_pHighlightMotion) StartHighlightMotion(kHighlightFull, 0, kBlinkHalfCycleMs);
}

void CQMButton::StopAnimation() {
    DeleteHighlightMotion();
    if (m_nHighlight > 0 && IsOnScreen()) Invalidate();
    m_nHighlight = 0;
}

int CQMButton::HighlightStep() {
    if (!m_pHighlightMotion || !IsOnScreen()) return 0;
    int changed = 0;
    if (m_pHighlightMotion->Step(&m_nHighlight)) {
        if (g_pMainWnd) g_pMainWnd->InvalidateWindow(this);
        changed = 1;
    }
    if (m_pHighlightMotion->IsDone()) {
        DeleteHighlightMotion();
        if (m_nHighlight == 0 && m_bBlinking)
            StartHighlightMotion(0, kHighlightFull, kBlinkHalfCycleMs);
        else if (m_nHighlight != 0)
            StartHighlightMotion(m_nHighlight, 0, kBlinkHalfCycleMs);
    }
    return changed;
}

int CQMButton::OnIdle(int busy) {
    if (HighlightStep()) busy = 1;
    int result = CQMWindow::OnIdle(busy);
    if (result == -1 || !m_pPressGlow) return result;
    const int glow = m_pPressGlow->Step(result);
    if (glow == -1) return -1;  // the command went out: the window tree may have changed
    if (glow) result = 1;
    if (m_pPressGlow && m_pPressGlow->IsIdle()) m_pPressGlow.reset();
    return result;
}
