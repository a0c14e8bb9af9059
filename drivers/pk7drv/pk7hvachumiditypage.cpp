/*
 * Shows the measured humidity beside two set point controls for the thermostat that was current
 * when the page was built. The page registers as a sink of that system, but a notice merely marks
 * a change; Tick redraws once the quiet time has passed. Arrow releases take the other path:
 * OnCommand reads the state, sends the new set point and refreshes the page at once.
 */
#include "drivers/pk7drv/pk7hvachumiditypage.h"

#include "common/localstring.h"
#include "common/qmassert.h"
#include "drivers/pk7drv/pk7basewindow.h"
#include "drivers/pk7drv/pk7device.h"
#include "drivers/pk7drv/pk7hvactempctrlwnd.h"
#include "drivers/pk7drv/pk7textwindow.h"
#include "varkel/climate/hvacsystem_humidstat.h"

namespace {

constexpr int kHumidifyUp = 1003, kHumidifyDown = 1004, kDehumidifyUp = 1005, kDehumidifyDown = 1006;
constexpr int kHeaderHeight = 32;
constexpr int kHeaderFont = 24;
constexpr std::uint32_t kWhite = 0xFFFFFF;

}  // namespace

CPK7HVACHumidityPage::CPK7HVACHumidityPage(CPK7BaseWindow* owner, const CQMRect& rect)
    : CPK7Window(owner, rect), m_pSystem(owner && owner->PageDevice() ? owner->PageDevice()->CurrentHVACSystem() : nullptr) {
    // Without a system the page stays empty and its control pointers null; Tick and OnCommand both
    // check for this before they touch them.
    if (!m_pSystem) return;
    CQMRect header = rect;
    AddTextWindow(header.BreakOffTop(kHeaderHeight, 0), kHeaderFont, kWhite, LoadLocalString("Humidity", "HVAC", 0),
                  CPK7TextWindow::kShorten);
    CQMRect left = rect;
    CQMRect right = left.CreateSplitRight(left.width / 2);
    // The right half is split again: humidify gets the lower part, dehumidify what is left above
    // it.
    const CQMRect bottom = right.BreakOffBottom(right.height / 2, 0);
    left.BreakOffRight(left.width / 3, 0);
    m_pHumidity = AddChild(std::make_unique<CPK7TextWindow>(owner, left, left.height, kWhite, 18, CPK7TextWindow::kShorten));
    m_pHumidify = AddChild(std::make_unique<CHVACTempCtrlWnd>(owner, bottom, kHumidifyUp, kHumidifyDown, kWhite, this));
    m_pDehumidify = AddChild(std::make_unique<CHVACTempCtrlWnd>(owner, right, kDehumidifyUp, kDehumidifyDown, kWhite, this));
    m_pSystem->AddSink(static_cast<CObjectSink*>(this));
    Update(false);
}

CPK7HVACHumidityPage::~CPK7HVACHumidityPage() {
    // The system holds a pointer to this sink, so it must be taken back before the page goes. The
    // cast names the same base as in AddSink, which matters because the class has two bases.
    if (m_pSystem) m_pSystem->RemoveSink(static_cast<CObjectSink*>(this));
}

// Gives null for a null system as well as for one without humidity control, so callers need a
// single test.
CHVACSystem_HumidStat* CPK7HVACHumidityPage::HumidStat() const { return dynamic_cast<CHVACSystem_HumidStat*>(m_pSystem); }

void CPK7HVACHumidityPage::Update(bool redraw) {
    CHVACSystem_HumidStat* system = HumidStat();
    if (!QM_VERIFY(system)) return;
    CHVACState_HumidStat state;
    system->GetState(&state);
    m_pHumidify->SetPercent(state.humidSetpoint, redraw);
    m_pDehumidify->SetPercent(state.dehumidSetpoint, redraw);
    m_pHumidity->SetText(CHVACTempCtrlWnd::PercentText(state.humidity), redraw);
}

int CPK7HVACHumidityPage::NotifyState(int, int) {
    m_quiet.Noticed();
    return 1;
}

void CPK7HVACHumidityPage::Tick() {
    if (m_pSystem && m_quiet.Due()) Update(true);
    CPK7Window::Tick();
}

bool CPK7HVACHumidityPage::OnCommand(int id, int down) {
    CHVACSystem_HumidStat* system = HumidStat();
    // The range test relies on the four arrow ids being consecutive.
    if (!system || id < kHumidifyUp || id > kDehumidifyDown) return false;
    if (down) return true;
    // The set point of the moment, not the one on the screen.
    CHVACState_HumidStat state;
    // If the screen still shows 45 while the thermostat is already at 47, the up arrow sends 48.
    system->GetState(&state);
    switch (id) {
        case kHumidifyUp: system->HumidSetpoint(state.humidSetpoint + 1); break;
        case kHumidifyDown: system->HumidSetpoint(state.humidSetpoint - 1); break;
        case kDehumidifyUp: system->DehumidSetpoint(state.dehumidSetpoint + 1); break;
        default: system->DehumidSetpoint(state.dehumidSetpoint - 1); break;
    }
    // Starts the two-second hold on later notices; the Update that follows bypasses it and shows
    // the state right away.
    m_quiet.Commanded();
    Update(true);
    return true;
}
