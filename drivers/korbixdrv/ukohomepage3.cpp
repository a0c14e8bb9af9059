#include "drivers/korbixdrv/ukohomepage3.h"

#include <vector>

#include "common/localstring.h"
#include "drivers/korbixdrv/ukobutton.h"
#include "drivers/korbixdrv/ukoqm.h"
#include "drivers/korbixdrv/ukoqmpage.h"
#include "drivers/korbixdrv/ukotextwindow.h"

namespace {

constexpr std::uint32_t kTitleGrey = 0x969696;

}  // namespace

CUKOHomePage3::CUKOHomePage3(CUKOQMPage& owner, const CQMRect& rect) : CUKOWindow(&owner.Keypad(), rect), m_grid(&owner.Keypad()) {
    CQMString title = LoadLocalString("House Mode", "Page", 0);
    title.MakeUpper();
    AddTextWindow(CQMRect(0, 0, rect.width, rect.y), owner.Keypad().TextSize(), kTitleGrey, title)->SetFrame(true);
    // The keypad's buttons share the whole height.
    const std::vector<CQMRect> cells = m_grid.Cells(rect, 0);
    for (int k = 0; k < static_cast<int>(cells.size()); ++k)
        m_buttons.Set(k, AddChild(std::make_unique<CUKOButton>(Keypad(), cells[static_cast<std::size_t>(k)], m_grid.Name(k), nullptr,
                                                               CHouseModeGrid::kFirstCommand + k, this)));
    UpdateSelection(false);
}

void CUKOHomePage3::UpdateSelection(bool redraw) { m_buttons.Latch(redraw); }

void CUKOHomePage3::Tick() {
    if (m_timer.Elapsed() >= kUpdateMs) {
        UpdateSelection(true);
        m_timer.Restart();
    }
    CUKOWindow::Tick();
}

bool CUKOHomePage3::OnCommand(int id, bool pressed) {
    if (!pressed || !m_grid.Select(id)) return false;
    UpdateSelection(true);
    return true;
}
