#include "drivers/pk7drv/pk7homepage3.h"

#include <algorithm>
#include <vector>

#include "drivers/pk7drv/pk7button.h"
#include "drivers/pk7drv/pk7device.h"
#include "varkel/house/housemodes.h"
#include "varkel/system/system.h"

namespace {

constexpr int kRowPitch = 60;
constexpr int kGap = 10;
constexpr std::uint32_t kUpdateMs = 1000;

}  // namespace

CPK7HomePage3::CPK7HomePage3(CPK7BaseWindow* owner, const CQMRect& rect) : CPK7Window(owner, rect) {
    const std::vector<CHouseMode> modes = CHouseModes::Modes();
    m_nModes = static_cast<int>(modes.size());
    if (m_nModes > kMaxModes && Device())
        Device()->Trace("House modes %d to %d have no buttons: the page holds %d", kMaxModes, m_nModes - 1, kMaxModes);
    const int n = std::min(m_nModes, kMaxModes);
    CQMRect area = rect;
    area.Inset(0, 10);
    const int columns = n < 5 ? 1 : 2;
    area.Inset(columns == 1 ? 40 : 10, 0);
    const int rows = (n + columns - 1) / columns;
    area.CenterDownTo(area.width, rows * kRowPitch);
    for (int k = 0; k < n; ++k) {
        const CQMRect cell = area.CreateXSection(k / rows, columns, kGap).CreateYSection(k % rows, rows, kGap);
        m_buttons[static_cast<std::size_t>(k)] =
            AddChild(std::make_unique<CPK7Button>(owner, cell, CQMString(modes[static_cast<std::size_t>(k)].name.c_str()), kFirstCommand + k, this, 0, 0));
    }
    UpdateSelection(false);
}

CPK7Button* CPK7HomePage3::ModeButton(int mode) const {
    return mode >= 0 && mode < kMaxModes ? m_buttons[static_cast<std::size_t>(mode)] : nullptr;
}

void CPK7HomePage3::UpdateSelection(bool redraw) {
    CSystem* system = CSystem::Instance();
    const int mode = system ? system->Mode() : -1;
    for (int k = 0; k < kMaxModes; ++k)
        if (CPK7Button* button = m_buttons[static_cast<std::size_t>(k)]) button->SetLatched(k == mode, redraw);
}

void CPK7HomePage3::Tick() {
    if (m_timer.Elapsed() < kUpdateMs) return;
    UpdateSelection(true);
    m_timer.Restart();
}

bool CPK7HomePage3::OnCommand(int id, int down) {
    if (down != 1) return false;
    const int k = id - kFirstCommand;
    if (k < 0 || k >= std::min(m_nModes, kMaxModes)) return false;
    if (CSystem* system = CSystem::Instance()) system->SetMode(k, nullptr);
    UpdateSelection(true);
    return true;
}
