/*
 * Gives button k the command kFirstCommand + k and names this window as its target, so a touch
 * comes back to OnCommand and goes on to the grid as that same number. The latches are refreshed
 * after a selection and by the timer, which also catches changes made elsewhere.
 */
#include "drivers/pk7drv/pk7homepage3.h"

#include <vector>

#include "drivers/pk7drv/pk7button.h"
#include "drivers/pk7drv/pk7device.h"

namespace {

constexpr int kRowPitch = 60;
constexpr std::uint32_t kUpdateMs = 1000;

}  // namespace

CPK7HomePage3::CPK7HomePage3(CPK7BaseWindow* owner, const CQMRect& rect) : CPK7Window(owner, rect), m_grid(Device()) {
    const std::vector<CQMRect> cells = m_grid.Cells(rect, kRowPitch);
    for (int k = 0; k < static_cast<int>(cells.size()); ++k)
        m_buttons.Set(k, AddChild(std::make_unique<CPK7Button>(owner, cells[static_cast<std::size_t>(k)], m_grid.Name(k),
                                                               CHouseModeGrid::kFirstCommand + k, this, 0, 0)));
    UpdateSelection(false);
}

void CPK7HomePage3::UpdateSelection(bool redraw) { m_buttons.Latch(redraw); }

void CPK7HomePage3::Tick() {
    if (m_timer.Elapsed() < kUpdateMs) return;
    UpdateSelection(true);
    m_timer.Restart();
}

// Acts on the press, when down is 1. A release, or an id the grid does not accept, is reported as
// not handled and leaves the latches alone.
bool CPK7HomePage3::OnCommand(int id, int down) {
    if (down != 1 || !m_grid.Select(id)) return false;
    UpdateSelection(true);
    return true;
}
