/*
 * Shows and changes a thermostat's hold through four push buttons and two arrows, while the model
 * holds the mode and the time. Commands end in OnCommand, which writes to the model; the model's
 * notifications arrive in NotifyState, which sets the buttons and restarts the clock that
 * ShowRemaining measures from. OnIdle refreshes the countdown about once a second. An arrow's
 * press, repeats and release form one adjustment, passed to SetHoldTime at the release.
 */
#include "brevant/pages/control/climate/hvacholdwnd.h"

#include <algorithm>

#include "brevant/pages/control/climate/tstat.h"
#include "brevant/ui/buttonstrip.h"
#include "brevant/ui/qmpushbutton.h"
#include "brevant/ui/theme.h"
#include "brevant/ui/windowhost.h"
#include "common/tickdifference.h"

namespace {

constexpr int kGapMetric = 39;
constexpr int kTitleMetric = 4;
constexpr int kPressSteps = 10;
constexpr int kStepSeconds = 60;
constexpr int kModeOff = 0;
constexpr int kTimedHold = 3;
constexpr int kIconLayout = 0x24;

}  // namespace

// The model must not be null and must outlive the window, whose destructor takes the sink off it.
CHVACHoldWnd::CHVACHoldWnd(CQMWindow* parent, const CQMRect& rect, CThermostat* model)
    : CQMWindow(parent, rect, kKindPlain),
      m_pModel(model),
      m_dwCountdownTick(platform::TickCount()),
      m_dwStatusTick(m_dwCountdownTick) {
    const int gap = CTheme::CurrentMetric(kGapMetric);
    const int titleHeight = CTheme::CurrentMetric(kTitleMetric);
    CQMRect left = GetClientRect();
    CQMRect right = left.BreakOffRight(m_width * 2 / 5, gap);
    right.Inset(gap, 0);

    CreateLabel(left.BreakOffTop(titleHeight, 0), CQMString("Schedule Mode", "HVAC"), titleHeight);
    auto* modes = new CButtonStrip(this, left, 3, 0);
    AddChild(modes);
    // Index i is also the hold mode and the command's offset from 1000; timed hold follows as mode
    // 3, command 1003. OnCommand subtracts 1000 to get the mode back.
    const char* names[] = {"Run Program", "Permanent Hold", "Temporary Hold"};
    for (int i = 0; i < 3; ++i)
        m_holdButtons[static_cast<std::size_t>(i)] =
            modes->AddPushButton(i, 3, kCmdRunProgram + i, CQMString(""), 0, CQMString(names[i], "HVAC"));

    CreateLabel(right.BreakOffTop(titleHeight, 0), CQMString("Timed Hold", "HVAC"), titleHeight);
    auto* timed = new CButtonStrip(this, right, 3, 0);
    AddChild(timed);
    m_pDown = timed->AddButton(0, 3, kCmdDown, CQMString("MAIN\\96PT\\TRANSPORT\\DOWN"), kIconLayout, CQMString(""));
    m_holdButtons[3] = timed->AddPushButton(1, 3, kCmdTimedHold, CQMString(""), 0, CQMString("Timed Hold", "HVAC"));
    m_pUp = timed->AddButton(2, 3, kCmdUp, CQMString("MAIN\\96PT\\TRANSPORT\\UP"), kIconLayout, CQMString(""));
    for (CQMPushButton* button : m_holdButtons) {
        button->SetSelectionMode(CQMPushButton::kTapNeverDeselects);
        button->SetOwner(this);
    }
    for (CQM3DButton* arrow : {m_pDown, m_pUp}) {
        arrow->SetOwner(this);  // the repeats bring their counts here
        arrow->SetAutoRepeat(1);
        arrow->SetRepeatRate(250, 10, 500, 1500);
        arrow->SetCommands(arrow == m_pUp ? kCmdPressUp : kCmdPressDown, kCmdRelease);
    }
    m_pModel->AddSink(this);
    // Runs only once all four buttons and both arrows exist, since UpdateButtons uses them without
    // a null check.
    NotifyState(0, 0);
    if (parent && !parent->IsShown()) Show(0, 0);
}

CHVACHoldWnd::~CHVACHoldWnd() { m_pModel->RemoveSink(this); }

CQMPushButton* CHVACHoldWnd::GetHoldButton(int mode) const {
    return mode >= 0 && mode < 4 ? m_holdButtons[static_cast<std::size_t>(mode)] : nullptr;
}

bool CHVACHoldWnd::Animates() { return IsShown() && !(g_pMainWnd && g_pMainWnd->IsWindowBlocked(this)); }

// Off or offline disables all four buttons and selects none. The arrows work during a timed hold
// only.
void CHVACHoldWnd::UpdateButtons(int holdMode) {
    const int mode = m_pModel->GetHVACMode();
    const bool off = mode == kModeOff || mode == CThermostat::kModeOffline;
    const int animate = Animates() ? 1 : 0;
    for (int i = 0; i < 4; ++i) {
        CQMPushButton* button = m_holdButtons[static_cast<std::size_t>(i)];
        button->Enable(off ? 0 : 1, animate);
        button->SetSelected(!off && i == holdMode, 0, animate);
    }
    const int arrows = !off && holdMode == kTimedHold ? 1 : 0;
    m_pUp->Enable(arrows, animate);
    m_pDown->Enable(arrows, animate);
    if (!arrows) m_holdButtons[3]->SetText(CQMString("Timed Hold", "HVAC"), 0, animate);
}

void CHVACHoldWnd::ShowRemaining() {
    // Offline leaves the old text standing. Otherwise seconds are counted from millisecond ticks:
    // 3725 held and 5000 ms since the last notification give 3720, shown as 1:02:00.
    if (m_pModel->GetHVACMode() == CThermostat::kModeOffline) return;
    // A status reply that comes late must not count the hold below zero.
    const std::int64_t r = std::max<std::int64_t>(0, static_cast<std::int64_t>(m_pModel->GetHoldTime()) -
                                                         TicksSince(m_dwStatusTick) / 1000);
    const int seconds = static_cast<int>(r);
    CQMString format("Hold For\n%d:%02d:%02d", "HVAC");
    CQMString text;
    text.Format(static_cast<const char16_t*>(format), seconds / 3600, seconds % 3600 / 60, seconds % 60);
    m_holdButtons[3]->SetText(text, 0, IsShown());
}

// The result stays between 15 seconds and four hours: 300 held less a press of 600 would be -300
// and becomes 15.
void CHVACHoldWnd::StepHold(int seconds) {
    const int held = m_pModel->GetHoldTime();
    m_pModel->SetHoldTimeLeft(std::clamp(held + seconds, kMinHold, kMaxHold));
    ShowRemaining();
}

// Every command stops here.
int CHVACHoldWnd::OnCommand(int id, int count) {
    switch (id) {
        case kCmdRunProgram:
        case kCmdRunProgram + 1:
        case kCmdRunProgram + 2:
        case kCmdTimedHold:
            m_pModel->SetHoldMode(id - kCmdRunProgram);
            break;
        case kCmdDown:
            StepHold(-kStepSeconds * count);
            break;
        case kCmdUp:
            StepHold(kStepSeconds * count);
            break;
        case kCmdPressUp:
        case kCmdPressDown:
            m_bAdjusting = 1;
            // Makes SendCommand drop the arrow's own command for this touch, which would add a
            // minute to the ten stepped here.
            m_bPressStepped = 1;
            StepHold((id == kCmdPressUp ? kStepSeconds : -kStepSeconds) * kPressSteps);
            break;
        case kCmdRelease:
            m_pModel->SetHoldTime(m_pModel->GetHoldTime());
            m_bAdjusting = 0;
            break;
        default:
            break;
    }
    return 1;
}

CQMWindow* CHVACHoldWnd::SendCommand(int id) {
    // One arrow command is dropped per press: the flag clears here, and the next one steps a
    // single minute.
    if (m_bPressStepped && (id == kCmdUp || id == kCmdDown)) {
        m_bPressStepped = 0;
        return this;
    }
    OnCommand(id, 1);
    return this;
}

int CHVACHoldWnd::OnIdle(int busy) {
    const int mode = m_pModel->GetHVACMode();
    // While the window is blocked the tick stays old, so the text catches up at the first idle
    // pass afterwards.
    if (m_pModel->GetHoldMode() == kTimedHold && mode != kModeOff && !(g_pMainWnd && g_pMainWnd->IsWindowBlocked(this)) &&
        TicksSince(m_dwCountdownTick) >= kCountdownMs) {
        ShowRemaining();
        m_dwCountdownTick = platform::TickCount();
    }
    return CQMWindow::OnIdle(busy);
}

int CHVACHoldWnd::NotifyState(int, int) {
    UpdateButtons(m_pModel->GetHoldMode());
    // ShowRemaining subtracts the time since this tick; without the restart, time already gone
    // from the model's new value would be taken off twice.
    m_dwStatusTick = platform::TickCount();
    return 1;
}
