/*
 * Runs the climate page for the device's current thermostat. BuildControls creates the windows
 * that the thermostat's kind allows, and UpdateFromState places, shows and fills them according to
 * its mode. Notices only mark a change, which Tick draws after the quiet time, while commands read
 * the state afresh, act and update at once. Opening a sub-page deletes all controls, and leaving
 * it builds them again, so m_pSubPage tells which of the two sets of windows exists. The sink
 * registration has to move together with the device's current index, because System() looks the
 * thermostat up through it.
 */
#include "drivers/pk7drv/pk7hvacpage.h"

#include "common/localstring.h"
#include "common/qmassert.h"
#include "drivers/devicepages/hvacsetpoints.h"
#include "drivers/devicepages/weatherreadings.h"
#include "drivers/pk7drv/pk7button.h"
#include "drivers/pk7drv/pk7device.h"
#include "drivers/pk7drv/pk7hvachumiditypage.h"
#include "drivers/pk7drv/pk7hvacmodepage.h"
#include "drivers/pk7drv/pk7hvactempctrlwnd.h"
#include "drivers/pk7drv/pk7resourcefile.h"
#include "drivers/pk7drv/pk7textwindow.h"
#include "varkel/climate/hvacstate.h"
#include "varkel/climate/hvacsystem.h"

namespace {

constexpr int kButtonBar = 50;
constexpr int kOffLineFont = 32;
constexpr int kProtection = 10;
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kHeatColor = 0xFF3232;
constexpr std::uint32_t kCoolColor = 0x3232FF;
constexpr std::uint32_t kSingleColor = 0x32FF32;

void Place(CHVACTempCtrlWnd* control, const CQMRect& rect, bool shown, bool redraw) {
    // BuildControls makes only the controls for the thermostat's kind, so the others arrive here
    // as null.
    if (!control) return;
    control->SetRect(rect);
    // Comes after SetRect so that the layout works from the new rectangle.
    control->Relayout();
    control->SetVisible(shown, redraw);
}

}  // namespace

CPK7HVACPage::CPK7HVACPage(CPK7Device* device, const CQMRect& rect, int previousId, const CTabLayout& systems)
    : CPK7BaseWindow(device, rect, kClimate, previousId, LoadLocalString("Climate", "Main Tab", 0), CQMString("HVAC")),
      m_systems(systems) {
    BuildControls();
    if (CHVACSystem* system = System()) {
        system->AddSink(static_cast<CObjectSink*>(this));
        m_nLastMode = system->CurrentMode();
        SetTopTitle(system->Name());
    }
    UpdateFromState(false);
}

CPK7HVACPage::~CPK7HVACPage() {
    // Finds the right thermostat because OnKeyDown moves the registration whenever it changes the
    // current index.
    if (CHVACSystem* system = System()) system->RemoveSink(static_cast<CObjectSink*>(this));
}

CHVACSystem* CPK7HVACPage::System() const { return PageDevice() ? PageDevice()->CurrentHVACSystem() : nullptr; }

// The windows belong to the page's content and these are plain pointers to them, so this must
// follow each DeleteContent. m_pSubPage is not cleared here; OnKeyDown and OpenSubPage set it
// themselves.
void CPK7HVACPage::ForgetControls() {
    m_buttons.clear();
    m_pRoom = nullptr;
    m_pHeat = m_pCool = m_pSingle = nullptr;
}

void CPK7HVACPage::BuildControls() {
    SetPageCountMode(m_systems.NTabs());
    DeleteContent();
    ForgetControls();
    CQMRect r = ClientRect();
    CQMRect bar = r.BreakOffBottom(kButtonBar, 0);
    bar.Inset(0, 4);
    CQMRect left = r.CreateSplitLeft(r.width / 2);
    left.Inset(0, 10);
    // CreateSplitLeft leaves r uncut, so the same half is taken off here before the right side is
    // divided.
    r.BreakOffLeft(r.width / 2, 0);
    const CQMRect bottom = r.BreakOffBottom(r.height / 2, 0);
    m_pRoom = AddChild(std::make_unique<CPK7TextWindow>(this, left, left.height, kWhite, 18, CPK7TextWindow::kShorten));
    CHVACSystem* system = System();
    if (!system) return;
    const int kind = system->Kind();
    // The rectangles given here are provisional: UpdateFromState moves the controls to suit the
    // mode.
    if (CoolHeatKind(kind)) {
        m_pHeat = AddChild(std::make_unique<CHVACTempCtrlWnd>(this, bottom, kHeatUp, kHeatDown, kHeatColor, nullptr));
        m_pCool = AddChild(std::make_unique<CHVACTempCtrlWnd>(this, r, kCoolUp, kCoolDown, kCoolColor, nullptr));
    } else if (kind == 2) {
        m_pSingle = AddChild(std::make_unique<CHVACTempCtrlWnd>(this, r, kSingleUp, kSingleDown, kSingleColor, nullptr));
    } else {
        // An unexpected kind trips the check but still gets its room text and buttons, just no set
        // point control.
        QM_VERIFY(false);
    }
    m_nLastMode = system->CurrentMode();
    const bool humidity = (system->HVACFlags() & CHVACSystem::kHumidityControl) != 0;
    const int sections = humidity ? 3 : 2;
    auto button = [&](int index, const char* key, int id) {
        m_buttons.push_back(
            AddChild(std::make_unique<CPK7Button>(this, bar.CreateXSection(index, sections, 5), LoadLocalString(key, "HVAC", 0), id, nullptr, 0, 0)));
    };
    // Button positions are fixed: without a fan button the first section stays empty and Mode
    // keeps the second one.
    if (system->VentUnitID() != CHVACSystem::kNoUnit) button(0, "Fan", kFanPage);
    button(1, "Mode", kModePage);
    if (humidity) button(2, "Humidity", kHumidityPage);
    if (const CPK7ResourceFile* fonts = PageDevice()->FontFile()) fonts->FitFontSize(m_buttons);
}

void CPK7HVACPage::UpdateFromState(bool redraw) {
    CHVACSystem* system = System();
    // While a sub-page is open the controls are gone and m_pRoom is null, so nothing below may
    // run.
    if (!system || m_pSubPage) return;
    CQMRect r = ClientRect();
    r.BreakOffBottom(kButtonBar, 0);
    const CQMRect left = r.CreateSplitLeft(r.width / 2);
    const CQMRect right = r.CreateSplitRight(r.width / 2);
    const CQMRect rb = right.CreateSplitBottom(right.height / 2);
    const CQMRect rt = right.CreateSplitTop(right.height / 2);
    // Half the height in the middle, for a lone control: on a right side 200 high it covers 50 to
    // 150, while rt covers 0 to 100 and rb 100 to 200.
    CQMRect centred = right;
    centred.CenterDownTo(right.width, right.height / 2);

    const int mode = system->CurrentMode();
    // A new mode moves and hides several windows, so their separate redraws are turned off and a
    // single Redraw at the end covers them.
    const bool whole = mode != m_nLastMode;
    if (whole) {
        m_nLastMode = mode;
        redraw = false;
    }
    // Modes 0 and 5 show no set point, so the room text takes the full width.
    m_pRoom->SetRect(mode == 0 || mode == kOffLine ? r : left);
    // Modes 1 and 2 show heat alone and mode 3 cool alone, both centred; mode 4 shows cool above
    // heat; modes 7 to 10 show the single set point, in mode 10 without its arrows.
    const bool heat = mode == 1 || mode == 2 || mode == 4;
    Place(m_pHeat, mode == 4 ? rb : centred, heat, redraw);
    Place(m_pCool, mode == 4 ? rt : centred, mode == 3 || mode == 4, redraw);
    Place(m_pSingle, centred, mode >= 7 && mode <= kProtection, redraw);
    if (m_pSingle) m_pSingle->EnableArrows(mode != kProtection);
    for (CPK7Button* button : m_buttons) button->SetVisible(mode != kOffLine, redraw);

    const std::unique_ptr<CHVACState> state = TakeHVACState(*system);
    if (!state) return;
    if (QM_VERIFY(StateMatches(*system, *state))) {
        if (m_pHeat) m_pHeat->SetTemperature(state->heatSetpoint, redraw);
        if (m_pCool) m_pCool->SetTemperature(state->coolSetpoint, redraw);
        // The downcast depends on the StateMatches check above; m_pSingle exists only for a
        // thermostat of kind 2.
        if (m_pSingle) m_pSingle->SetTemperature(static_cast<const CHVACState_SingleSP&>(*state).setpoint, redraw);
    }
    if (mode == kOffLine) {
        m_pRoom->SetFontSize(kOffLineFont);
        m_pRoom->SetText(CQMString("OffLine"), redraw);
    } else {
        // Set on every pass because the offline text may have left its own font size behind.
        m_pRoom->SetFontSize(LargeTemperatureSize(state->roomTemp));
        m_pRoom->SetTemperature(state->roomTemp, redraw);
    }
    if (whole) Redraw();
}

int CPK7HVACPage::NotifyState(int, int) {
    m_quiet.Noticed();
    return 1;
}

void CPK7HVACPage::Tick() {
    // The sub-page is tested first so that Due is not asked and does not use up the change: a
    // notice that arrives meanwhile is still pending when the controls return.
    if (!m_pSubPage && m_quiet.Due()) UpdateFromState(true);
    CPK7BaseWindow::Tick();
}

bool CPK7HVACPage::OnKeyDown(int code) {
    CPK7Device* device = PageDevice();
    if (!device) return false;
    if (m_pSubPage) {
        if (code != CPK7Device::kLeft) return false;
        // Must be null before UpdateFromState, which would otherwise return at once. BuildControls
        // deletes the sub-page's window along with the rest of the content.
        m_pSubPage = nullptr;
        BuildControls();
        UpdateFromState(false);
        device->RequestDrawing(CPK7Device::kRedraw);
        return true;
    }
    const std::optional<int> index = StepTab(CPK7Device::kHVACTabs, code);
    if (!index) return false;
    // If the step lands on the same thermostat, nothing is rebuilt, yet the key counts as handled.
    if (*index != device->CurrentIndex(CPK7Device::kHVACTabs)) {
        // The old thermostat has to be fetched before the index changes, since afterwards System()
        // gives the new one.
        if (CHVACSystem* old = System()) old->RemoveSink(static_cast<CObjectSink*>(this));
        device->SetCurrentIndex(CPK7Device::kHVACTabs, *index);
        BuildControls();
        CHVACSystem* system = System();
        if (system) system->AddSink(static_cast<CObjectSink*>(this));
        SetTopTitle(system ? system->Name() : CQMString());
        UpdateFromState(false);
        device->RequestDrawing(CPK7Device::kRedraw);
    }
    return true;
}

void CPK7HVACPage::OpenSubPage(int id) {
    DeleteContent();
    ForgetControls();
    const CQMRect area = ClientRect();
    if (id == kHumidityPage) m_pSubPage = AddChild(std::make_unique<CPK7HVACHumidityPage>(this, area));
    else m_pSubPage = AddChild(std::make_unique<CPK7HVACModePage>(this, area, id == kFanPage ? CPK7HVACModePage::kFanMode : CPK7HVACModePage::kSystemMode));
    SetBarMode(kSoftKeys);
    PageDevice()->RequestDrawing(CPK7Device::kRedraw);
}

// Up and down differ only in the sign: with a step of 0.5, kHeatDown passes -0.5. The state is the
// one OnCommand has just read, so quick repeated presses build on the thermostat's own value.
void CPK7HVACPage::ApplySetpoint(CHVACSystem& system, const CHVACState& state, int id) {
    const double step = system.SetpointStep();
    switch (id) {
        case kHeatUp: StepSetpoint(system, state, Setpoint::kHeat, step); break;
        case kHeatDown: StepSetpoint(system, state, Setpoint::kHeat, -step); break;
        case kCoolUp: StepSetpoint(system, state, Setpoint::kCool, step); break;
        case kCoolDown: StepSetpoint(system, state, Setpoint::kCool, -step); break;
        case kSingleUp: StepSetpoint(system, state, Setpoint::kSingle, step); break;
        case kSingleDown: StepSetpoint(system, state, Setpoint::kSingle, -step); break;
        default: break;
    }
}

bool CPK7HVACPage::OnCommand(int id, int down) {
    // A press is claimed without effect; the work is done on the release.
    if (down) return true;
    CHVACSystem* system = System();
    if (!system) return true;
    // The set point of the moment, not the one on the screen.
    const std::unique_ptr<CHVACState> state = TakeHVACState(*system);
    if (!state || !QM_VERIFY(StateMatches(*system, *state))) return false;
    if (!m_pSubPage && id >= kFanPage && id <= kHumidityPage) {
        OpenSubPage(id);
        return true;
    }
    // The humidity page uses 1003 to 1006 for its own arrows, so these ids count as temperature
    // steps only while no sub-page is open.
    if (!m_pSubPage && id >= kHeatUp && id <= kSingleDown) ApplySetpoint(*system, *state, id);
    UpdateFromState(true);
    // From here, later notices wait more than two seconds, while the update just above has already
    // shown the state after the command.
    m_quiet.Commanded();
    return true;
}
