/*
 * Serves both the fan list and the system mode list, with m_nKind deciding which values are
 * offered, which one is read as current and which setter is called. Values and buttons sit in two
 * vectors under the same index, and a button's command is kFirstCommand plus that index. A release
 * sends the value to the thermostat; the latch moves when the thermostat notifies the page.
 */
#include "drivers/pk7drv/pk7hvacmodepage.h"

#include "common/localstring.h"
#include "drivers/pk7drv/pk7basewindow.h"
#include "drivers/pk7drv/pk7button.h"
#include "drivers/pk7drv/pk7device.h"
#include "drivers/pk7drv/pk7textwindow.h"
#include "varkel/climate/hvacmodes.h"
#include "varkel/climate/hvacsystem.h"

namespace {

constexpr int kFirstCommand = 2000;
constexpr int kLastCommand = 2010;
constexpr int kHeaderHeight = 32;
constexpr int kHeaderFont = 24;
constexpr int kButtonPitch = 50;
constexpr std::uint32_t kWhite = 0xFFFFFF;

}  // namespace

CPK7HVACModePage::CPK7HVACModePage(CPK7BaseWindow* owner, const CQMRect& rect, int kind)
    : CPK7Window(owner, rect), m_nKind(kind), m_pSystem(owner && owner->PageDevice() ? owner->PageDevice()->CurrentHVACSystem() : nullptr) {
    CQMRect area = rect;
    AddTextWindow(area.BreakOffTop(kHeaderHeight, 0), kHeaderFont, kWhite,
                  LoadLocalString(kind == kSystemMode ? "System Mode" : "Fan Mode", "HVAC", 0), CPK7TextWindow::kShorten);
    // The title is already in place, so a page without a thermostat shows it alone.
    if (!m_pSystem) return;
    const std::vector<CHVACModeName> modes = kind == kSystemMode ? OfferedHVACModes(*m_pSystem) : OfferedFanModes(*m_pSystem);
    const int count = static_cast<int>(modes.size());
    // Three modes take 3 * 50 = 150 of the height, centred in the space under the title.
    area.CenterDownTo(area.width, count * kButtonPitch);
    area.Inset(20, 0);
    for (int i = 0; i < count; ++i) {
        const CHVACModeName& mode = modes[static_cast<std::size_t>(i)];
        m_values.push_back(mode.id);
        m_buttons.push_back(AddChild(std::make_unique<CPK7Button>(owner, area.CreateYSection(i, count, 4),
                                                                  LoadLocalString(mode.name, kind == kSystemMode ? "HVAC" : "HVAC Fan", 0),
                                                                  kFirstCommand + i, this, 0, 0)));
    }
    m_pSystem->AddSink(static_cast<CObjectSink*>(this));
    Latch(false);
}

CPK7HVACModePage::~CPK7HVACModePage() {
    if (m_pSystem) m_pSystem->RemoveSink(static_cast<CObjectSink*>(this));
}

// Needs a thermostat, which both callers make sure of. If the current value is not among those
// offered, no button is latched.
void CPK7HVACModePage::Latch(bool redraw) {
    const int current = m_nKind == kSystemMode ? m_pSystem->CurrentMode() : m_pSystem->FanState();
    for (std::size_t i = 0; i < m_buttons.size(); ++i) m_buttons[i]->SetLatched(m_values[i] == current, redraw);
}

int CPK7HVACModePage::NotifyState(int, int) {
    // Follows the notice directly, without the quiet time that the set point pages use.
    if (m_pSystem) Latch(true);
    return 1;
}

bool CPK7HVACModePage::OnCommand(int id, int down) {
    if (id < kFirstCommand || id > kLastCommand) return false;
    if (down) return true;
    const auto index = static_cast<std::size_t>(id - kFirstCommand);
    // Ids in the command range are claimed even without a button behind them: with three modes,
    // 2005 gives index 5 and is swallowed.
    if (!m_pSystem || index >= m_values.size()) return true;
    if (m_nKind == kSystemMode) m_pSystem->SetHVACState(m_values[index]);
    else m_pSystem->SetFanState(m_values[index]);
    return true;
}
