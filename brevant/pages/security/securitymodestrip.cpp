/*
 * Shows one button per mode of the partition and keeps their state in step with the model. A
 * button's position is also its mode index and, added to 2000, its command id, so OnCommand finds
 * the mode by subtraction. Model changes arrive through NotifyState and go to Update, which sets
 * enabling and selection but leaves blinking alone. Blinking marks a mode waiting for its code and
 * lasts until Reset or another such choice.
 */
#include "brevant/pages/security/securitymodestrip.h"

#include "brevant/pages/security/securitypartition.h"
#include "brevant/ui/buttonstrip.h"
#include "brevant/ui/fontfitter.h"
#include "brevant/ui/qmpushbutton.h"
#include "brevant/ui/theme.h"
#include "brevant/ui/windowhost.h"
#include "common/localstring.h"

namespace {

constexpr int kBottomMarginMetric = 40;
constexpr int kMaxFontMetric = 4;

}  // namespace

// Disarming always takes a code: the first button is never a hold-to-confirm one.
CSecurityModeStrip::CSecurityModeStrip(CQMWindow* parent, const CQMRect& rect, CSecurityPartition* partition)
    : CQMWindow(parent, rect, kKindPlain), m_pPartition(partition) {
    CQMRect place = GetClientRect();
    place.BreakOffBottom(CTheme::CurrentMetric(kBottomMarginMetric), 0);
    const int shown = m_pPartition->GetModeCount();
    m_pStrip = new CButtonStrip(this, place, shown, 0);
    AddChild(m_pStrip);
    CFontFitter fitter(this);
    for (int index = 0; index < shown; ++index) {
        const CSecurityMode* mode = m_pPartition->GetMode(index);
        CQMPushButton* button =
            m_pStrip->AddPushButton(index, shown, kFirstModeCommand + index, CQMString(""), 0, mode->name);
        if (mode->codeFree && index != 0) {
            button->SetFlags(button->GetFlags() | CQMButton::kHoldToActivate);
            button->m_strGlowText = LoadLocalString("Hold to Confirm", "Security", 0);
        }
        fitter.AddWindow(button);
        m_buttons.push_back(button);
    }
    fitter.Apply(CTheme::CurrentMetric(kMaxFontMetric));
    // Joined only when the buttons exist; the first Update sets their state without drawing.
    m_pPartition->AddSink(this);
    Update(0);
}

CSecurityModeStrip::~CSecurityModeStrip() { m_pPartition->RemoveSink(this); }

CQMPushButton* CSecurityModeStrip::GetButton(int index) const {
    return index >= 0 && index < GetButtonCount() ? m_buttons[static_cast<std::size_t>(index)] : nullptr;
}

int CSecurityModeStrip::CurrentIndex() const {
    // While disarmed the first button counts as current, whatever mode the model reports.
    return m_pPartition->IsArmed() ? m_pPartition->GetCurrentModeIndex() : 0;
}

int CSecurityModeStrip::Redraws() { return IsShown() && !(g_pMainWnd && g_pMainWnd->IsWindowBlocked(this)); }

void CSecurityModeStrip::Update(int redraw) {
    const int current = CurrentIndex();
    const bool locked = m_pPartition->IsArmed() && !m_pPartition->AllowsModeChangeWhileArmed();
    for (int i = 0; i < GetButtonCount(); ++i) {
        CQMPushButton* button = m_buttons[static_cast<std::size_t>(i)];
        // The first button stays enabled even when locked, as it is the way to disarm.
        button->Enable(i == 0 || !locked ? 1 : 0, redraw);
        button->SetSelected(i == current, 0, redraw);
    }
}

// Unlike Update, this ends the blinking and does not touch which buttons are enabled.
void CSecurityModeStrip::Reset() {
    const int current = CurrentIndex();
    const int redraw = Redraws();
    for (int i = 0; i < GetButtonCount(); ++i) {
        CQMPushButton* button = m_buttons[static_cast<std::size_t>(i)];
        button->SetBlinking(0);
        button->SetSelected(i == current, 0, redraw);
    }
}

int CSecurityModeStrip::NotifyState(int, int) {
    Update(Redraws());
    return 1;
}

int CSecurityModeStrip::OnCommand(int id, int) {
    // Other commands are passed on. 2003 gives index 3; an id in the range without a mode is
    // consumed below.
    if (id < kFirstModeCommand || id > kLastModeCommand) return 0;
    const int index = id - kFirstModeCommand;
    const CSecurityMode* mode = m_pPartition->GetMode(index);
    if (!mode) return 1;
    if (mode->codeFree && index != 0) {
        // Selection goes back to the model's current mode before the command is sent, so it moves
        // only when the partition reports the change.
        Update(1);
        m_pPartition->SendArmCommand(index, CQMString(""));
        return 1;
    }
    CQMPushButton* chosen = m_buttons[static_cast<std::size_t>(index)];
    // Remembered because Update sets the selection by the current mode, which would undo the mark
    // on the button just pressed.
    const int selected = chosen->IsSelected();
    for (CQMPushButton* button : m_buttons) button->SetBlinking(0);
    Update(1);
    chosen->SetSelected(selected, 0, 1);
    chosen->SetBlinking(1);
    return 0;  // the parent opens the code entry
}
