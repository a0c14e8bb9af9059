/*
 * Shows a thermostat's modes or fan settings as a row of buttons and keeps the selected one in
 * step with the model. The base class turns a command into a position, lets the derived class pass
 * it to the model and marks the button; a notification from the model marks the position the model
 * reports. Button positions are the model's own indices, so the names must be added in its order.
 */
#include "brevant/pages/control/climate/hvacchoicebar.h"

#include "brevant/pages/control/climate/tstat.h"
#include "brevant/ui/buttonstrip.h"
#include "brevant/ui/qm3dbutton.h"
#include "brevant/ui/qmpushbutton.h"
#include "brevant/ui/windowhost.h"

CHVACChoiceBar::CHVACChoiceBar(CQMWindow* parent, const CQMRect& rect, CThermostat* model, int firstCommand)
    : CQMWindow(parent, rect, kKindPlain), m_pModel(model), m_nFirstCommand(firstCommand) {}

// The model is still used here, so it must outlive the bar.
CHVACChoiceBar::~CHVACChoiceBar() { m_pModel->RemoveSink(this); }

void CHVACChoiceBar::AddButtons(const std::vector<CQMString>& names, std::uint32_t flags, const CQMString& hint) {
    const int count = static_cast<int>(names.size());
    m_pStrip = new CButtonStrip(this, GetClientRect(), count, CQM3DButton::kWrap2);
    AddChild(m_pStrip);
    for (int p = 0; p < count; ++p) {
        CQMPushButton* button =
            m_pStrip->AddPushButton(p, count, m_nFirstCommand + p, CQMString(""), 0, names[static_cast<std::size_t>(p)]);
        button->SetFlags(button->GetFlags() | flags);
        button->SetSelectionMode(CQMPushButton::kTapNeverDeselects);
        button->m_strGlowText = hint;
        m_buttons.push_back(button);
    }
    m_pModel->AddSink(this);
    // Under a hidden parent the bar is hidden too, so the selection that the derived constructor
    // makes next is not animated.
    if (m_pParent && !m_pParent->IsShown()) Show(0, 0);
}

CQMPushButton* CHVACChoiceBar::GetButton(int position) const {
    return position >= 0 && position < GetButtonCount() ? m_buttons[static_cast<std::size_t>(position)] : nullptr;
}

bool CHVACChoiceBar::Animates() { return IsShown(); }

void CHVACChoiceBar::Select(int position) {
    const int animate = Animates() ? 1 : 0;
    // A position outside the row, such as -1, leaves no button selected.
    for (int p = 0; p < GetButtonCount(); ++p) m_buttons[static_cast<std::size_t>(p)]->SetSelected(p == position, 0, animate);
}

int CHVACChoiceBar::OnCommand(int id, int) {
    const int position = id - m_nFirstCommand;
    if (position < 0 || position >= kMaxCommands || position >= GetButtonCount()) return 0;
    Choose(position);
    // Selecting comes after Choose, so the tapped button ends up marked even if the model reports
    // its old position meanwhile; a later notification marks what the model then holds.
    Select(position);
    return 1;
}

int CHVACChoiceBar::NotifyState(int, int) {
    Select(CurrentPosition());
    return 1;
}

CHVACModeBar::CHVACModeBar(CQMWindow* parent, const CQMRect& rect, CThermostat* model)
    : CHVACChoiceBar(parent, rect, model, kFirstCommand) {
    std::vector<CQMString> names;
    for (int p = 0; p < model->GetModeCount(); ++p) names.push_back(model->GetModeName(p));
    AddButtons(names, CQMButton::kHoldToActivate, CQMString("Hold to Confirm Mode Change", "HVAC"));
    // Done here and not in the base constructor, where a call to CurrentPosition would not yet
    // reach this class.
    Select(CurrentPosition());
}

int CHVACModeBar::CurrentPosition() const { return m_pModel->GetModeIndex(); }

void CHVACModeBar::Choose(int position) { m_pModel->SetModeByIndex(position); }

CHVACFanBar::CHVACFanBar(CQMWindow* parent, const CQMRect& rect, CThermostat* model)
    : CHVACChoiceBar(parent, rect, model, kFirstCommand) {
    std::vector<CQMString> names;
    for (int p = 0; p < model->GetFanCount(); ++p) names.push_back(model->GetFanName(p));
    AddButtons(names, 0, CQMString());
    Select(CurrentPosition());
}

int CHVACFanBar::CurrentPosition() const { return m_pModel->GetFanIndex(); }

void CHVACFanBar::Choose(int position) { m_pModel->SetFanByIndex(position); }

// While the main window reports the bar as blocked, its selection changes without animation.
bool CHVACFanBar::Animates() { return IsShown() && !(g_pMainWnd && g_pMainWnd->IsWindowBlocked(this)); }
