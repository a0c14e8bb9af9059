/*
 * Builds the controls of one body, with circuits on top, set points in the middle and heat modes
 * at the bottom, and keeps them in step with the model. SetStatus brings in temperatures and the
 * heat mode, and PlaceSetPoints arranges the set point boxes to suit. Button presses go through
 * OnCommand to the server or the model. Circuit states are read from the shared circuit entries,
 * by ShowCircuitStates and by the timer, which also makes pending circuits blink.
 */
#include "brevant/pages/control/pool/pooltwnd.h"

#include <algorithm>

#include "brevant/frame/topbar.h"
#include "brevant/pages/control/climate/hvacdata.h"
#include "brevant/pages/control/climate/setpointbox.h"
#include "brevant/pages/control/pool/poolmessages.h"
#include "brevant/pages/control/pool/poolsetpointcontrol.h"
#include "brevant/pages/control/pool/pooltextformat.h"
#include "brevant/ui/buttonstrip.h"
#include "brevant/ui/qmpushbutton.h"
#include "brevant/ui/theme.h"
#include "brevant/ui/windowhost.h"
#include "common/serversend.h"

namespace {

constexpr int kGapMetric = 39;
constexpr int kPlaceMetric = 40;
constexpr int kCoolColour = 46;
constexpr int kHeatColour = 44;
constexpr int kButtonGap = 2;
constexpr int kLayoutCooling = 3;
constexpr int kLayoutHeating = 2;

}  // namespace

CPoolBodyPanel::CPoolBodyPanel(CQMWindow* parent, const CQMRect& rect, CPoolModel* model, int body,
                               const PoolCircuitList& circuits)
    : CQMWindow(parent, rect, kKindPlain), m_nBody(body), m_circuits(circuits), m_pModel(model) {
    if (parent) SetColors(parent->GetFaceColor(), parent->GetFaceColor());
    const int m39 = CTheme::CurrentMetric(kGapMetric);
    const int strip = std::min(CTopBar::Height(), kMaxStripHeight);
    const int n = static_cast<int>(circuits.size());

    // The heat modes along the bottom.
    const bool secondSource = model->m_dwEquipment & (CPoolModel::kSolar | CPoolModel::kHeatPump);
    const bool pump = model->m_dwEquipment & CPoolModel::kHeatPump;
    // Off and Heater are there for every body; the other two need solar or a heat pump.
    const int count = secondSource ? 4 : 2;
    m_pModeStrip = new CButtonStrip(this, {m39, m_height - strip, m_width - 2 * m39, strip}, count, 0);
    AddChild(m_pModeStrip);
    const auto addMode = [&](int index, int command, const CQMString& text, Mode mode) {
        CQMPushButton* button = m_pModeStrip->AddPushButton(index, count, command, CQMString(""), 0, text);
        button->SetSelectionMode(CQMPushButton::kTapNeverDeselects);
        // Buttons are stored by mode, not by their place in the strip. Without a second source the
        // slots for Pref and Only get no button, so users of the array must check for null.
        m_modeButtons[mode] = button;
    };
    addMode(0, kCmdOff, CQMString("Off", "Pool"), kModeOff);
    addMode(1, kCmdHeater, CQMString("Heater", "Pool"), kModeHeater);
    if (secondSource) {
        addMode(2, kCmdPref, pump ? CQMString("H.Pump\nPref") : CQMString("Solar Pref", "Pool"), kModePref);
        addMode(3, kCmdOnly, pump ? CQMString("H.Pump", "Pool") : CQMString("Solar Only", "Pool"), kModeOnly);
    }

    // The temperature between the two strips.
    const CQMString name = body == CPoolModel::kPool ? model->PoolBodyName() : model->SpaBodyName();
    CQMString title = FormatPoolText(CQMString("%s Temperature", "Pool"), name);
    int layout = kLayoutHeating;
    int titleStyle = 2;
    int boxStyle = 1;
    if (HasCooling()) {
        layout = kLayoutCooling;
        boxStyle = 2;
    } else if (g_pMainWnd && g_pMainWnd->GetHeight() <= kSmallScreenHeight) {
        titleStyle = 1;
        title = FormatPoolText(CQMString("%s\nTemp", "Pool Temperature"), name);
    }
    // The limits are arrays indexed by body, so an unknown body gets the range 0 to 0 instead of a
    // read out of bounds.
    const bool known = body >= 0 && body < CPoolModel::kBodies;
    const int minimum = known ? model->m_setPointMin[body] : 0;
    const int maximum = known ? model->m_setPointMax[body] : 0;
    const CHVACSetPoint cool(CQMString("Cool"), CPoolSetPointControl::kTypeCool, pool::kMsgSetCoolSetPoint, kCoolColour,
                             kCoolColour, 0, minimum, maximum, 0);
    const CHVACSetPoint heat(CQMString("Heat"), CPoolSetPointControl::kTypeHeat, pool::kMsgSetHeatSetPoint, kHeatColour,
                             kHeatColour, 0, minimum, maximum, 0);
    // With a height of 400, strips of 50 and a gap of 10, the area starts at 60 and is 400 - 100 -
    // 30 = 270 high, ending 20 above the mode strip at 350. A panel too low for this gets height
    // 0, not a negative one.
    CQMRect area{0, strip + m39, m_width, std::max(0, m_height - 2 * strip - 3 * m39)};
    area.CenterDownTo(area.width, kMaxControlHeight);
    m_pSetPoint =
        new CPoolSetPointControl(this, area, model, &cool, &heat, body, layout, title, titleStyle, boxStyle);
    m_pSetPoint->SetColors(m_faceColor, m_faceColor);
    AddChild(m_pSetPoint);

    // The body's circuits along the top, no wider than a third of the width each.
    CQMRect row{0, 0, m_width, strip};
    // Multiplying before dividing matters in integers: two circuits in a width of 600 get 600 * 2
    // / 3 = 400.
    if (n > 0) row.CenterDownTo(m_width * n / 3, strip);
    row.Inset(m39, 0);
    for (int i = 0; i < n; ++i) {
        CQMPushButton* button = AddPushButton(row.CreateXSection(i, n, kButtonGap), circuits[i]->m_strName, kCmdFirstCircuit + i);
        // The circuit entry keeps a plain pointer to this button, which the destructor has to take
        // back.
        circuits[i]->m_pViewLink = button;
        m_circuitButtons.push_back(button);
    }
    SetTimer(kBlinkTimerMs);
}

CPoolBodyPanel::~CPoolBodyPanel() {
    // The entries are not deleted here and can outlive the panel, so their links must not go on
    // pointing to its buttons.
    for (CPoolCircuitEntry* circuit : m_circuits) circuit->m_pViewLink = nullptr;
}

bool CPoolBodyPanel::HasCooling() const {
    const std::uint32_t flags = m_pModel->m_dwEquipment;
    // The cooling flag counts only together with solar or a heat pump.
    return (flags & (CPoolModel::kSolar | CPoolModel::kHeatPump)) && (flags & kCooling);
}

CQMPushButton* CPoolBodyPanel::GetModeButton(int mode) const {
    return mode >= 0 && mode < kModeCount ? m_modeButtons[static_cast<std::size_t>(mode)] : nullptr;
}

CQMPushButton* CPoolBodyPanel::GetCircuitButton(const CPoolCircuitEntry* circuit) const {
    const auto found = std::find(m_circuits.begin(), m_circuits.end(), circuit);
    // The two lists are filled in the same order, so a circuit's position is also that of its
    // button.
    return found == m_circuits.end() ? nullptr : m_circuitButtons[static_cast<std::size_t>(found - m_circuits.begin())];
}

void CPoolBodyPanel::SetStatus(int water, int heatStatus, int heatSetPoint, int coolSetPoint, int heatMode) {
    m_pSetPoint->GetTitle()->SetValue(water);
    m_pSetPoint->GetBoxA()->SetValue(coolSetPoint, 0);
    m_pSetPoint->GetBoxB()->SetValue(heatSetPoint, 0);
    // The new mode is passed on as an argument, because m_nHeatMode is set only afterwards.
    PlaceSetPoints(heatMode, heatStatus);
    m_nHeatMode = heatMode;
    SelectMode(heatMode, IsOnScreen());
}

// Box A is the cool set point, box B the heat set point.
void CPoolBodyPanel::PlaceSetPoints(int heatMode, int heatStatus) {
    CSetPointTitle* title = m_pSetPoint->GetTitle();
    CSetPointBox* cool = m_pSetPoint->GetBoxA();
    CSetPointBox* heat = m_pSetPoint->GetBoxB();
    const int w = m_pSetPoint->GetWidth();
    const int h = m_pSetPoint->GetHeight();
    const int m = CTheme::CurrentMetric(kPlaceMetric);
    const int tw = title->GetWidth();
    const int th = title->GetHeight();
    const int bw = cool->GetWidth();
    const int bh = cool->GetHeight();
    // For a control 300 wide, a box of 100 and a margin of 10, the boxes start at x = 190.
    const int boxX = w - bw - m;
    const auto centre = [&](CSetPointPane* pane) { pane->MoveTo((w - pane->GetWidth()) / 2, (h - pane->GetHeight()) / 2); };

    // Off is not enough to hide the boxes: while the heat status is not 0, the heat set point
    // stays visible.
    if (heatMode == kModeOff && heatStatus == 0) {
        cool->FadeTo(0);
        heat->FadeTo(0);
        centre(title);
        centre(cool);
        centre(heat);
        return;
    }
    // The cool set point shows only for the pool body and only in the modes that use the second
    // source. The boxes meet at half height: with h = 200 and boxes of 60, cool is at 40 and heat
    // at 100.
    if (HasCooling() && m_nBody == CPoolModel::kPool && (heatMode == kModeOnly || heatMode == kModePref)) {
        cool->FadeTo(100);
        heat->FadeTo(100);
        title->MoveTo(m, (h - th) / 2);
        cool->MoveTo(boxX, h / 2 - bh);
        heat->MoveTo(boxX, h / 2);
        return;
    }
    heat->FadeTo(100);
    cool->FadeTo(0);
    centre(cool);
    // With cooling fitted the heat box keeps its place on the right, at half height; otherwise
    // title and box are stacked, at the top and the bottom.
    if (HasCooling()) {
        title->MoveTo(m, (h - th) / 2);
        heat->MoveTo(boxX, (h - bh) / 2);
    } else {
        title->MoveTo((w - tw) / 2, 0);
        heat->MoveTo((w - tw) / 2, h - bh);
    }
}

void CPoolBodyPanel::SelectMode(int mode, int animate) {
    // Selecting one mode deselects the others; a mode outside the range leaves none selected.
    for (int m = 0; m < kModeCount; ++m)
        if (CQMPushButton* button = m_modeButtons[static_cast<std::size_t>(m)]) button->SetSelected(m == mode, 0, animate);
}

void CPoolBodyPanel::ShowCircuitStates() {
    // A pending circuit keeps its button as it is until the entry is no longer pending.
    for (std::size_t i = 0; i < m_circuits.size(); ++i)
        if (!m_circuits[i]->m_byPending) m_circuitButtons[i]->SetSelected(m_circuits[i]->m_nState != 0, 0, IsOnScreen());
}

CQMWindow* CPoolBodyPanel::SendCommand(int id) {
    if (OnCommand(id, 1)) return this;
    return CQMWindow::SendCommand(id);
}

int CPoolBodyPanel::OnCommand(int id, int) {
    if (id >= kCmdOff && id <= kCmdHeater) {
        // The mode sent is the distance from kCmdOff, so the mode commands must stay consecutive
        // and in the order of the modes.
        const int mode = id - kCmdOff;
        SendInts(0, pool::kMsgSetHeatMode, {m_pModel->m_nControllerID, m_nBody, mode});
        // The button changes at once, without waiting for an answer; the next SetStatus selects
        // whatever mode is reported.
        SelectMode(mode, 1);
        return 1;
    }
    const int index = id - kCmdFirstCircuit;
    if (index < 0 || index >= static_cast<int>(m_circuits.size())) return 0;
    CPoolCircuitEntry* circuit = m_circuits[static_cast<std::size_t>(index)];
    // A press asks for the opposite of the state last known: any nonzero state asks for off.
    m_pModel->SetCircuitOn(circuit, circuit->m_nState ? 0 : 1);
    return 1;
}

void CPoolBodyPanel::OnTimer() {
    for (std::size_t i = 0; i < m_circuits.size(); ++i) {
        const CPoolCircuitEntry* circuit = m_circuits[i];
        CQMPushButton* button = m_circuitButtons[i];
        // Blinking is set on every tick, so it stops on the first one after the circuit settles,
        // and the same tick shows the final state.
        button->SetBlinking(circuit->m_byPending ? 1 : 0);
        if (!circuit->m_byPending) button->SetSelected(circuit->m_nState != 0, 0, IsOnScreen());
    }
}
