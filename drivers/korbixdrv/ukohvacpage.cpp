#include "drivers/korbixdrv/ukohvacpage.h"

#include <algorithm>

#include "common/localstring.h"
#include "common/qmassert.h"
#include "drivers/devicepages/hvacsetpoints.h"
#include "drivers/korbixdrv/broadcastmessageset.h"
#include "drivers/korbixdrv/ukobutton.h"
#include "drivers/korbixdrv/ukoqm.h"
#include "drivers/korbixdrv/ukotextwindow.h"
#include "varkel/climate/hvacmodes.h"
#include "varkel/climate/hvacstate.h"
#include "varkel/climate/hvacsystem.h"

namespace {

constexpr int kOffLine = 5, kProtection = 10;
constexpr int kFanTextHeight = 30, kModeNameHeight = 30;
constexpr int kCentred = 18;
constexpr std::uint32_t kWhite = 0xFFFFFF, kRed = 0x0000FF, kBlue = 0xFF0000, kGreen = 0x00FF00;

// The entry after the current one, the first after the last; the second when the current one is
// not listed.
int NextListed(const std::vector<CHVACModeName>& list, int current) {
    if (list.empty()) return current;
    const auto at = std::find_if(list.begin(), list.end(), [current](const CHVACModeName& mode) { return mode.id == current; });
    if (at == list.end()) return list[list.size() > 1 ? 1 : 0].id;
    return std::next(at) == list.end() ? list.front().id : std::next(at)->id;
}

CQMString FanLabel(const CHVACSystem& system, int fan) {
    const char* key = nullptr;
    switch (fan) {
        case 0: key = "Auto"; break;
        case 1: key = (system.HVACFlags() & CHVACSystem::kThreeFanSpeeds) ? "Medium" : system.Kind() == 2 ? "Manual" : "On"; break;
        case 3: key = "High"; break;
        case 4: key = "Low"; break;
        default: return {};
    }
    return LoadLocalString(key, "HVAC Fan", 0);
}

CQMString ModeLabel(int mode) {
    static const char* const kLabels[] = {"Comfort", "Standby", "Night", "Protection"};
    return mode >= 7 && mode <= kProtection ? LoadLocalString(kLabels[mode - 7], "HVAC", 0) : CQMString();
}

void Show(CUKOWindow* window, bool shown, bool redraw) {
    if (window) window->SetVisible(shown, redraw);
}

}  // namespace

CUKOHVACPage::CUKOHVACPage(CUKOQM& keypad) : CUKOQMPage(keypad, kHVAC) {
    CreateTitle(LoadLocalString("Climate", "Main Tab", 0), CQMString("HVAC"));
    CQMRect area = ContentRect();
    CQMRect bar = area.BreakOffBottom(ButtonBarHeight(), 0);
    bar.Inset(0, 4);
    CHVACSystem* system = System();
    if (system) {
        const int large = keypad.RowHeight(), small = keypad.TextSize();
        CQMRect left = area.BreakOffLeft(area.width * 2 / 3, 0);
        if (HasFanControl()) m_pFan = AddTextWindow(left.BreakOffBottom(kFanTextHeight, 0), CQMString(), small, kWhite, kCentred, false);
        else left.Inset(0, 10);
        m_pRoom = AddTextWindow(left, CQMString(), large, kWhite, kCentred, false);
        m_pOff = AddTextWindow(area, LoadLocalString("Off", "HVAC", 0), large, kWhite, kCentred, false);
        if (CoolHeatKind(system->Kind())) {
            m_pHeat = AddTextWindow(area.BreakOffBottom(area.height / 2, 0), CQMString(), large, kRed, kCentred, false);
            m_pCool = AddTextWindow(area, CQMString(), large, kBlue, kCentred, false);
        } else if (system->Kind() == 2) {
            CQMRect block = area.BreakOffBottom(area.width * 3 / 4, 0);
            m_pModeName = AddTextWindow(block.BreakOffBottom(kModeNameHeight, 0), CQMString(), small, kGreen, kCentred, false);
            m_pSetpoint = AddTextWindow(block, CQMString(), large, kGreen, kCentred, false);
        } else {
            QM_VERIFY(false);
        }
        if (HasFanControl())
            m_pFanButton = AddChild(std::make_unique<CUKOButton>(&keypad, bar.CreateXSection(0, 2, 5), LoadLocalString("Fan", "HVAC", 0), this,
                                                                 kNextFan, nullptr));
        m_pModeButton = AddChild(std::make_unique<CUKOButton>(&keypad, bar.CreateXSection(1, 2, 5), LoadLocalString("Mode", "HVAC", 0), this,
                                                              kNextMode, nullptr));
        system->AddSink(static_cast<CObjectSink*>(this));
    }
    UpdateFromState(false);
}

CUKOHVACPage::~CUKOHVACPage() {
    if (CHVACSystem* system = System()) system->RemoveSink(static_cast<CObjectSink*>(this));
}

CHVACSystem* CUKOHVACPage::System() const { return Keypad().HVACSystem(); }

bool CUKOHVACPage::HasFanControl() const { return System() && System()->VentUnitID() != CHVACSystem::kNoUnit; }

int CUKOHVACPage::ButtonBarHeight() const { return Keypad().ScreenClass() == 1 ? 40 : 30; }

CQMRect CUKOHVACPage::ContentRect() const {
    CQMRect area = PageRect();
    area.BreakOffTop(TitleBarRect().height, 0);
    return area;
}

void CUKOHVACPage::MoveRoomText(CQMRect area) {
    CQMRect room = area.BreakOffLeft(area.width * 2 / 3, 0);
    if (HasFanControl()) room.BreakOffBottom(kFanTextHeight, 0);
    else room.Inset(0, 10);
    m_pRoom->SetRect(room);
    m_pRoom->SetFontSize(Keypad().RowHeight());
}

void CUKOHVACPage::UpdateFromState(bool redraw) {
    CHVACSystem* system = System();
    if (!system || !m_pRoom) return;
    const int mode = system->CurrentMode();
    const bool modeChanged = mode != m_nLastMode;
    if (modeChanged) {
        m_nLastMode = mode;
        redraw = false;
    }
    if (m_pModeName && mode >= 7 && mode <= kProtection) m_pModeName->SetText(ModeLabel(mode), redraw);
    Show(m_pOff, mode == 0, redraw);
    Show(m_pHeat, mode == 1 || mode == 4, redraw);
    Show(m_pCool, mode == 3 || mode == 4, redraw);
    for (CUKOWindow* window : {static_cast<CUKOWindow*>(m_pSetpoint), static_cast<CUKOWindow*>(m_pModeName),
                               static_cast<CUKOWindow*>(m_pFan), static_cast<CUKOWindow*>(m_pFanButton),
                               static_cast<CUKOWindow*>(m_pModeButton)})
        Show(window, mode != kOffLine, redraw);

    const std::unique_ptr<CHVACState> state = TakeHVACState(*system);
    if (!state) return;
    if (mode == kOffLine) {
        m_pRoom->SetRect(ContentRect());
        m_pRoom->SetFontSize(Keypad().TextSize());
        m_pRoom->SetText(CQMString("OffLine"), redraw);
    } else {
        if (QM_VERIFY(StateMatches(*system, *state))) {
            if (m_pHeat) m_pHeat->SetTemperature(state->heatSetpoint, redraw);
            if (m_pCool) m_pCool->SetTemperature(state->coolSetpoint, redraw);
            if (m_pSetpoint) m_pSetpoint->SetTemperature(static_cast<const CHVACState_SingleSP&>(*state).setpoint, redraw);
        }
        MoveRoomText(ContentRect());
        m_pRoom->SetTemperature(state->roomTemp, redraw);
    }
    if (m_pFan) m_pFan->SetText(FanLabel(*system, state->fanState), redraw);
    if (modeChanged) SendWholePage();
}

void CUKOHVACPage::SendWholePage() {
    std::unique_ptr<CBroadcastMessageSet> set = Keypad().NewMessageSet();
    Draw(*set);
    Keypad().Send(*set);
}

int CUKOHVACPage::NotifyState(int, int) {
    m_bNoticed = true;
    return 1;
}

void CUKOHVACPage::Tick() {
    if (m_bNoticed.exchange(false)) UpdateFromState(true);
    CUKOQMPage::Tick();
}

int CUKOHVACPage::OnKey(int key) {
    if (key != kRaiseKey && key != kLowerKey) return 0;
    CHVACSystem* system = System();
    const std::unique_ptr<CHVACState> state = system ? TakeHVACState(*system) : nullptr;
    if (!state) return 1;
    const int mode = system->CurrentMode();
    const bool raise = key == kRaiseKey;
    const double step = raise ? system->SetpointStep() : -system->SetpointStep();
    if (CoolHeatKind(system->Kind())) {
        // In Auto the raise key moves the heat set point and the lower key the cool one.
        const bool heat = raise ? mode == 1 || mode == 4 : mode == 1;
        const bool cool = raise ? mode == 3 : mode == 3 || mode == 4;
        if (heat) StepSetpoint(*system, *state, Setpoint::kHeat, step);
        else if (cool) StepSetpoint(*system, *state, Setpoint::kCool, step);
    } else if (system->Kind() == 2 && mode != kProtection) {
        StepSetpoint(*system, *state, Setpoint::kSingle, step);
    }
    return 1;
}

bool CUKOHVACPage::OnCommand(int id, bool pressed) {
    if (id != kNextFan && id != kNextMode) return false;
    CHVACSystem* system = System();
    if (!pressed || !system) return true;
    if (id == kNextFan) {
        system->SetFanState(NextListed(OfferedFanModes(*system), system->FanState()));
    } else if (CoolHeatKind(system->Kind()) || system->Kind() == 2) {
        // Auto needs only the thermostat's word on the keypad.
        system->SetHVACState(NextListed(OfferedHVACModes(*system, AutoModeRule::kFlagOnly), system->CurrentMode()));
    } else {
        QM_VERIFY(false);
    }
    return true;
}
