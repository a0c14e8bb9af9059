/*
 * Turns presses, holds and volume keys into a level from 0 to 100 and reports changes to the
 * parent. A press steps once and starts a hold; idle passes then move the level along a time-based
 * ramp until a release, a key-up or a long gap ends it. m_nHeldCommand is the state the rest hangs
 * on: -1 means nothing is held, and any other value makes SetLevel defer what the owner sends. The
 * level popup is created by a press, reused while it lives, and deleted on its closing notice or
 * with the bar.
 */
#include "brevant/frame/sidecontrols/volumebar.h"

#include <algorithm>

#include "brevant/frame/cameraregistry.h"
#include "brevant/frame/topbar.h"
#include "brevant/ui/buttonstrip.h"
#include "brevant/ui/infopopup.h"
#include "brevant/ui/qmpushbutton.h"
#include "brevant/ui/windowhost.h"
#include "platform/clock.h"

namespace {

constexpr char kMuteIcon[] = "MAIN\\96PT\\SIDEBAR\\VOL_MUTE";
constexpr char kDownIcon[] = "MAIN\\96PT\\SIDEBAR\\VOL_DN";
constexpr char kUpIcon[] = "MAIN\\96PT\\SIDEBAR\\VOL_UP";
constexpr std::uint32_t kMuteStyle = 208;
constexpr std::uint32_t kDownStyle = 80;
constexpr std::uint32_t kUpStyle = 144;

int Clamp(int level) { return std::clamp(level, 0, 100); }

}  // namespace

CVolumeBar::CVolumeBar(CQMWindow* parent, const CQMRect& rect, int changeCommand, int flags)
    : CQMWindow(parent, rect, kKindPlain), m_nChangeCommand(changeCommand) {
    if (parent) SetColors(parent->GetFaceColor(), parent->GetFaceColor());
    if (flags & kFlagSeparateButtons)
        BuildSeparateButtons(flags);
    else
        BuildStrip(flags);
    // The buttons must have been built by now, since the pressed and released pairs are attached
    // to them whichever layout was chosen.
    m_pDownButton->SetCommands(kCmdDownPressed, kCmdDownReleased);
    m_pUpButton->SetCommands(kCmdUpPressed, kCmdUpReleased);
    SetLevel(0, 0, 0);
    SetFocusWnd(this);
}

CVolumeBar::~CVolumeBar() {
    SetFocusWnd(nullptr);
    // The popup hands its idle passes and pen to this control: it must not outlive it.
    if (CInfoPopup* popup = m_pPopup) {
        // Cleared before the close, so that a closing notice reaching SendCommand deletes a null
        // pointer and the delete below stays the only one.
        m_pPopup = nullptr;
        if (g_pMainWnd && g_pMainWnd->GetPopupContent() == popup) g_pMainWnd->ClosePopup(0);
        delete popup;
    }
}

void CVolumeBar::BuildStrip(int flags) {
    const int count = (flags & kFlagMute) ? 3 : 2;
    auto* strip = new CButtonStrip(this, {0, 0, m_width, m_height}, count, 0);
    AddChild(strip);
    int index = 0;
    if (flags & kFlagMute) m_pMuteButton = strip->AddPushButton(index++, count, kCmdMute, CQMString(kMuteIcon), -1, CQMString(""));
    m_pDownButton = strip->AddButton(index++, count, kNoCommand, CQMString(kDownIcon), -1, CQMString(""));
    m_pUpButton = strip->AddButton(index, count, kNoCommand, CQMString(kUpIcon), -1, CQMString(""));
}

void CVolumeBar::BuildSeparateButtons(int flags) {
    int left = 0;
    if (flags & kFlagMute) {
        // At a width of 240 the mute button's share is 80; it is made 79 wide, which leaves a gap
        // of one before the down button.
        left = m_width / 3;
        m_pMuteButton = new CQMPushButton(this, {0, 0, left - 1, m_height}, kCmdMute);
        m_pMuteButton->SetStyle(kMuteStyle, 1);
        m_pMuteButton->SetIcon(CQMString(kMuteIcon), -1);
        AddChild(m_pMuteButton);
    }
    const int half = (m_width - left) / 2;
    m_pDownButton = new CQM3DButton(this, {left, 0, half, m_height}, kNoCommand);
    m_pDownButton->SetStyle(kDownStyle, 1);
    m_pDownButton->SetIcon(CQMString(kDownIcon), -1);
    AddChild(m_pDownButton);
    // The up button takes what is left, so rounding loses no space: a width of 101 without mute
    // gives 50 and 51.
    m_pUpButton = new CQM3DButton(this, {left + half, 0, m_width - left - half, m_height}, kNoCommand);
    m_pUpButton->SetStyle(kUpStyle, 1);
    m_pUpButton->SetIcon(CQMString(kUpIcon), -1);
    AddChild(m_pUpButton);
}

int CVolumeBar::IsMuted() const { return m_pMuteButton ? m_pMuteButton->IsSelected() : 0; }

void CVolumeBar::SetLevel(int level, int muted, int animate) {
    if (m_nHeldCommand != -1) {
        // A later call overwrites an earlier one, and the muted argument is not kept.
        m_nDeferredLevel = level;
        return;
    }
    m_nLevel = Clamp(level);
    if (m_pPopup) m_pPopup->SetValue(m_nLevel);
    if (m_pMuteButton) m_pMuteButton->SetSelected(muted, 0, animate && IsShown());
}

int CVolumeBar::Ramp(std::uint32_t t) {
    // The speed grows with time up to 500 ms, where it reaches 0.001 + 2 * 0.000039 * 500 = 0.04
    // levels per ms, the constant speed of the line below. The result is cut to a whole number:
    // 300 ms gives 3.81, so 3.
    if (t <= 500) return static_cast<int>((0.001 + 0.000039 * t) * t);
    return 10 + static_cast<int>(0.04 * (t - 500));
}

void CVolumeBar::OnShow(int show, int force) {
    CQMWindow::OnShow(show, force);
    SetFocusWnd(show ? this : nullptr);
}

CQMWindow* CVolumeBar::SendCommand(int id) {
    switch (id) {
        case kCmdUpPressed:
        case kCmdDownPressed: Press(id); break;
        case kCmdUpReleased:
        case kCmdDownReleased: Release(); break;
        case kCmdMute: TellOwner(); break;
        case kCmdPassOn: CQMWindow::SendCommand(kCmdPassOn); break;
        case kCmdPopupClosed:
            // The bar owns the popup and frees it on this notice; the cleared pointer makes the
            // next press build a new one.
            delete m_pPopup;
            m_pPopup = nullptr;
            break;
        default: break;
    }
    return this;
}

void CVolumeBar::Press(int command) {
    m_nLevel = Clamp(m_nLevel + (command == kCmdUpPressed ? 1 : -1));
    int muted = 0;
    if (m_pMuteButton) {
        if (command == kCmdUpPressed) m_pMuteButton->SetSelected(0, 0, 1);
        muted = m_pMuteButton->IsSelected();
    }
    // Runs before m_nHeldCommand is set, or the bar's own level would be deferred. For the same
    // reason an owner that answers TellOwner at once with SetLevel has its level applied directly.
    SetLevel(m_nLevel, muted, 1);
    OnLevelChanged();
    TellOwner();
    m_nDeferredLevel = -1;
    m_bNewPress = 1;
    m_nHeldCommand = command;
    m_dwPressTick = m_dwLastStepTick = platform::TickCount();
    NotifyCameraVolumeHold(1);
    ShowLevelPopup();
}

void CVolumeBar::ShowLevelPopup() {
    // Remembered here because m_pPopup is filled in below, yet a new popup is handed to the main
    // window only after its opacity is set.
    const bool opening = !m_pPopup;
    if (opening) {
        if (!g_pMainWnd) return;
        m_pPopup = new CInfoPopup(g_pMainWnd, {0, 0, g_pMainWnd->GetWidth(), CTopBar::Height()}, this, kPopupKind,
                                  m_nLevel, kPopupFlags, CQMString(""), std::nullopt, std::nullopt);
    }
    // At full opacity at once, and a fade-out under way is called off.
    m_pPopup->SetOpacity(100);
    m_pPopup->FadeTo(100, 0);
    if (opening) g_pMainWnd->OpenPopupWindow(m_pPopup);
}

void CVolumeBar::Release() {
    // Has to come first: while a command is held, SetLevel would just defer the level again.
    m_nHeldCommand = -1;
    m_bNewPress = 1;
    NotifyCameraVolumeHold(0);
    KillTimer();
    // Neither -1, meaning nothing arrived, nor 0 is applied. Any other deferred level also clears
    // mute.
    if (m_nDeferredLevel > 0) SetLevel(m_nDeferredLevel, 0, 1);
    if (m_pPopup) m_pPopup->FadeTo(0, kPopupFadeDelayMs);
}

int CVolumeBar::OnIdle(int busy) {
    if (RepeatStep()) return 1;
    return CQMWindow::OnIdle(busy);
}

int CVolumeBar::RepeatStep() {
    if (m_nHeldCommand == -1) return 0;
    // Plain unsigned tick arithmetic, across the counter's wrap too.
    const std::uint32_t now = platform::TickCount();
    if (now - m_dwPressTick <= kRepeatDelayMs) return 0;
    if (now - m_dwLastStepTick > kHoldGapMs) {
        // The release was lost: the hold ends without one.
        m_dwLastStepTick = now;
        m_nHeldCommand = -1;
        return 0;
    }
    if (m_bNewPress) {
        // Taken once per hold, on the first pass after the delay, so it includes the step the
        // press made: from 40 the base is 41.
        m_nBaseLevel = m_nLevel;
        m_bNewPress = 0;
    }
    // Stamped even when the level stays put, so the gap test measures missing passes and not a
    // level resting at its limit.
    m_dwLastStepTick = now;
    const int r = Ramp(now - m_dwPressTick);
    // Computed from the base and the total time held, not added to the last level, so a late pass
    // catches up: base 41 at 300 ms gives 44, however many passes came before.
    const int level = m_nHeldCommand == kCmdDownPressed ? std::max(m_nBaseLevel - r, 0) : std::min(m_nBaseLevel + r, 100);
    if (level == m_nLevel) return 0;
    m_nLevel = level;
    if (m_pPopup) m_pPopup->SetValue(level);
    OnLevelChanged();
    TellOwner();
    return 1;
}

void CVolumeBar::OnKeyDown(int key) {
    if (key != kKeyVolumeUp && key != kKeyVolumeDown) {
        if (m_pParent) m_pParent->OnKeyDown(key);
        return;
    }
    // A step near a limit is shortened, so 98 goes to 100 and still counts as a change.
    const int level = Clamp(m_nLevel + (key == kKeyVolumeUp ? kKeyStep : -kKeyStep));
    if (level == m_nLevel) return;  // at a limit the key goes no further
    m_nLevel = level;
    if (m_pPopup) m_pPopup->SetValue(level);
    TellOwner();
    if (m_pParent) m_pParent->OnKeyDown(key);
}

// Either held button ends as its release would.
void CVolumeBar::OnKeyUp(int) {
    if (m_nHeldCommand != -1) Release();
}
