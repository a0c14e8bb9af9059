/*
 * Lays out the mode buttons above a keypad and runs the exchange that sends a mode and its code to
 * the partition. Commands from buttons and keys meet in OnCommand, which picks a mode, adds a
 * digit, submits or cancels. The pending mode, -1 for none, governs the rest: SetPendingMode
 * switches the keys with it and wipes the digits at each change, and AddDigit and Submit do
 * nothing without it. A sent command, a cancel or a timeout returns the pad to -1.
 */
#include "brevant/pages/security/securitycodepad.h"

#include <algorithm>

#include "brevant/graphics/textfit.h"
#include "brevant/pages/security/securitypartition.h"
#include "brevant/ui/fontfitter.h"
#include "brevant/ui/qmpushbutton.h"
#include "brevant/ui/rregion.h"
#include "brevant/ui/windowhost.h"
#include "common/localstring.h"
#include "common/tickdifference.h"

namespace {

constexpr int kModesPerRow = 4;
constexpr int kBandGap = 5;
constexpr int kButtonGap = 2;
constexpr int kKeyGap = 2;
constexpr int kMinKeyFontSize = 11;
constexpr int kModeTextFormat = 18;
constexpr int kCancelAndEnter = 0x3;

// Rounds up for positive values: 5 modes at 4 a row give (5 + 4 - 1) / 4 = 2 rows.
int CeilDiv(int a, int b) { return (a + b - 1) / b; }

// Up to four modes share one row; more take as many rows of at most four.
int RowsFor(int modes) { return modes <= kModesPerRow ? 1 : CeilDiv(modes, kModesPerRow); }

}  // namespace

CSecurityCodePad::CSecurityCodePad(CQMWindow* parent, const CQMRect& rect, CSecurityPartition* partition)
    : CQMWindow(parent, rect, kKindPlain), m_dwInputStamp(platform::TickCount()), m_pPartition(partition) {
    if (parent) SetColors(parent->GetFaceColor(), parent->GetFaceColor());
    const int rows = RowsFor(m_pPartition->GetModeCount());
    CQMRect rest = GetClientRect();
    // The band takes rows parts out of rows + 4: of a height of 480, one row gets 96 and two rows
    // get 160.
    CreateModeButtons(rest.BreakOffTop(rest.height * rows / (rows + kModesPerRow), kBandGap));
    CreateKeypad(rest);
    for (CQM3DButton* key : m_keys)
        if (key) key->Enable(0, 0);
    UpdateModeButtons();
}

void CSecurityCodePad::CreateModeButtons(CQMRect band) {
    const int shown = m_pPartition->GetModeCount();
    // Without modes there is no button, and front() below must not be called on an empty vector.
    if (shown == 0) return;
    const int rows = RowsFor(shown);
    // Spreads the buttons evenly instead of filling rows of four: 5 modes make rows of 3 and 2,
    // and index 4 lands in row 1, column 1.
    const int perRow = CeilDiv(shown, rows);
    CFontFitter fitter(this);
    for (int index = 0; index < shown; ++index) {
        const CQMRect place =
            band.CreateYSection(index / perRow, rows, kButtonGap).CreateXSection(index % perRow, perRow, kButtonGap);
        auto* button = new CQMPushButton(this, place, kFirstModeCommand + index);
        AddChild(button);
        button->SetTextFormat(kModeTextFormat);
        button->SetText(WrapText(button->GetFontSize(), m_pPartition->GetMode(index)->name, place.width, 0, nullptr),
                        0, 0);
        fitter.AddWindow(button);
        m_modeButtons.push_back(button);
    }
    fitter.Apply(m_modeButtons.front()->GetFontSize());
}

void CSecurityCodePad::CreateKeypad(const CQMRect& rect) {
    m_pKeypadRegion = new CRRegionWnd(this, rect, CRRegionWnd::kStyleAll);
    AddChild(m_pKeypadRegion);
    m_pKeypadRegion->SetBackColor(GetFaceColor());
    const int radius = m_pKeypadRegion->GetCornerRadius();
    CQMRect keys = m_pKeypadRegion->GetClientRect();
    keys.Inset(radius, radius);
    // A pad 350 wide gets key font size 50; one 70 wide would get 10 and is raised to 11.
    m_pKeypadRegion->CreateNumericKeypad(keys, kKeyGap, std::max(kMinKeyFontSize, m_width / 7),
                                         CQMString("beep2.wav"), kCancelAndEnter, m_keys);
}

CQMPushButton* CSecurityCodePad::GetModeButton(int index) const {
    return index >= 0 && index < GetModeButtonCount() ? m_modeButtons[static_cast<std::size_t>(index)] : nullptr;
}

CQM3DButton* CSecurityCodePad::GetKey(int index) const {
    return index >= 0 && index < kKeypadKeys ? m_keys[index] : nullptr;
}

int CSecurityCodePad::Redraws() { return IsShown() && !(g_pMainWnd && g_pMainWnd->IsWindowBlocked(this)); }

// Takes a mode index, or -1 to drop the pending mode. The member is set first because
// UpdateModeButtons reads it, and wiping the entry keeps digits typed for one mode from going out
// with another.
void CSecurityCodePad::SetPendingMode(int index) {
    m_nPendingMode = index;
    if (!m_modeButtons.empty()) {
        if (index >= 0) m_dwInputStamp = platform::TickCount();
        const int redraw = Redraws();
        for (CQM3DButton* key : m_keys)
            if (key) key->Enable(index >= 0 ? 1 : 0, redraw);
    }
    UpdateModeButtons();
    m_entry.Wipe();
}

void CSecurityCodePad::UpdateModeButtons() {
    // While a mode is pending the selection stays as it is; dropping the mode brings back the
    // partition's own state.
    if (m_nPendingMode >= 0) return;
    int current = 0;
    if (m_pPartition->IsArmed()) {
        current = m_pPartition->GetCurrentModeIndex();
        // Button 0 stands for disarmed, so an armed partition with an index below 1 selects no
        // button at all.
        if (current < 1) current = -1;
    }
    const int redraw = Redraws();
    for (int i = 0; i < GetModeButtonCount(); ++i)
        m_modeButtons[static_cast<std::size_t>(i)]->SetSelected(i == current, 0, redraw);
}

// The mode buttons report here; the keys report through the keypad region's OnCommand.
CQMWindow* CSecurityCodePad::SendCommand(int id) {
    OnCommand(id, 1);
    return this;
}

int CSecurityCodePad::OnCommand(int id, int) {
    if (id >= kFirstModeCommand && id <= kLastModeCommand) {
        ChooseMode(id - kFirstModeCommand);
    } else if (id >= kKeypadDigitCommand && id <= kKeypadDigitCommand + 9) {
        AddDigit(id - kKeypadDigitCommand);
    } else if (id == kKeypadEnterCommand) {
        Submit();
    } else if (id == kKeypadCancelCommand) {
        SetPendingMode(-1);
    }
    return 1;
}

// Disarming always takes a code, whatever the first mode's code-free byte says.
void CSecurityCodePad::ChooseMode(int index) {
    const CSecurityMode* mode = m_pPartition->GetMode(index);
    if (!mode || index >= GetModeButtonCount()) return;
    // Dropping the earlier mode first lets UpdateModeButtons reset the selection, which it skips
    // while a mode is pending.
    if (m_nPendingMode >= 0) SetPendingMode(-1);
    SetPendingMode(index);
    if (mode->codeFree && index != 0) {
        Submit();
        return;
    }
    m_nCodeLength = mode->codeLength;
}

void CSecurityCodePad::AddDigit(int digit) {
    if (m_nPendingMode < 0) return;
    m_dwInputStamp = platform::TickCount();
    m_entry.Add(digit);
    // With a code length of 4 the fourth digit submits; with 0 the digits wait for Enter.
    if (m_nCodeLength != 0 && m_entry.Count() >= m_nCodeLength) Submit();
}

void CSecurityCodePad::Submit() {
    if (m_nPendingMode < 0) return;
    CQMString code = m_entry.Text();
    const bool sent = m_pPartition->SendArmCommand(m_nPendingMode, code);
    WipeText(code);
    if (!sent) return;  // disarming without digits: the pad keeps waiting for the code
    // The base class is called by name because this class's own override would only pass the id to
    // OnCommand, which has no branch for it. The pad must outlive this command, since the next
    // line still works on it.
    CQMWindow::SendCommand(kCommandSent);
    SetPendingMode(-1);
}

int CSecurityCodePad::OnIdle(int busy) {
    if (m_nPendingMode >= 0 && TicksSince(m_dwInputStamp) > kInactivityMs) SetPendingMode(-1);
    return CQMWindow::OnIdle(busy);
}

// Only the pending mode decides whether the keys work: the keys keep their state.
void CSecurityCodePad::Enable(int on, int redraw) {
    // The key states are read before the window and region are switched and put back afterwards,
    // so enabling the pad with no mode pending leaves the keys off.
    int keyStates[kKeypadKeys] = {};
    for (int i = 0; i < kKeypadKeys; ++i)
        if (m_keys[i]) keyStates[i] = m_keys[i]->IsEnabled();
    CQMWindow::Enable(on, redraw);
    if (m_pKeypadRegion) m_pKeypadRegion->Enable(0, redraw);
    for (int i = 0; i < kKeypadKeys; ++i)
        if (m_keys[i]) m_keys[i]->Enable(keyStates[i], redraw);
}
