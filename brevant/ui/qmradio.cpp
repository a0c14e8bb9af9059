/*
 * Makes a strip of push buttons act as one control with a single choice. The choice is not stored
 * here but read from the buttons, whose commands arrive in SendCommand, are turned into a
 * selection and leave as the one group command.
 */
#include "brevant/ui/qmradio.h"

#include "brevant/ui/fontfitter.h"
#include "brevant/ui/qmpushbutton.h"
#include "brevant/ui/theme.h"
#include "common/qmassert.h"

CQMRadio::CQMRadio(CQMWindow* parent, const CQMRect& rect, int groupCommand, int buttonCount,
                   std::uint32_t buttonStyle)
    : CButtonStrip(parent, rect, buttonCount, buttonStyle), m_nGroupCommand(groupCommand) {
    // Button 2 sends 9002. The range up to 9100 holds 101 buttons; a higher id would pass through
    // SendCommand as an ordinary command.
    for (int i = 0; i < buttonCount; ++i)
        m_buttons.push_back(AddPushButton(i, buttonCount, kFirstCommand + i, CQMString(""), -1, CQMString("")));
}

CQMRadio::~CQMRadio() {
    // Deleting a button unlinks it from the strip, so the strip's own destructor does not meet it
    // again.
    for (CQMPushButton* button : m_buttons) delete button;
    m_buttons.clear();
}

CQMPushButton* CQMRadio::GetButton(int index) const {
    return IsIndex(index) ? m_buttons[static_cast<std::size_t>(index)] : nullptr;
}

void CQMRadio::SetItemText(int index, const CQMString& text) {
    if (!IsIndex(index)) {
        QMAssert("qmradio", 81, 1);
        return;
    }
    m_buttons[static_cast<std::size_t>(index)]->SetText(text, 0, 0);
}

int CQMRadio::GetSelection() const {
    for (std::size_t i = 0; i < m_buttons.size(); ++i)
        if (m_buttons[i]->IsSelected()) return static_cast<int>(i);
    return -1;
}

void CQMRadio::SetSelection(int index, int animate) {
    if (index == -1) {
        for (CQMPushButton* button : m_buttons) button->SetSelected(0, 0, animate);
        return;
    }
    if (IsEnabled() && !IsIndex(index)) {
        QMAssert("qmradio", 140, 1);
        return;
    }
    // Choosing a button also enables the group; the -1 path returns before this.
    m_bEnabled = 1;
    for (std::size_t i = 0; i < m_buttons.size(); ++i)
        m_buttons[i]->SetSelected(static_cast<int>(i) == index, 0, animate);
}

void CQMRadio::FitFonts() {
    CFontFitter fitter(this);
    for (CQMPushButton* button : m_buttons) fitter.AddWindow(button);
    fitter.Apply(CTheme::CurrentMetric(2));
}

int CQMRadio::OnPenMove(int x, int y, int keyState) {
    int taken = 0;
    // No early stop, unlike the base class: every button sees the move, even after another has
    // taken it.
    for (CQMPushButton* button : m_buttons) taken |= button->OnPenMove(x, y, keyState);
    return taken;
}

CQMWindow* CQMRadio::SendCommand(int id) {
    if (id < kFirstCommand || id > kLastCommand) return CButtonStrip::SendCommand(id);
    // Done before the parent hears of it, so GetSelection is already right in its handler. A
    // button that its own tap has just toggled off is switched on again here.
    for (CQMPushButton* button : m_buttons) button->SetSelected(button->GetCommandId() == id, 0, 1);
    return m_pParent ? m_pParent->SendCommand(m_nGroupCommand) : this;
}
