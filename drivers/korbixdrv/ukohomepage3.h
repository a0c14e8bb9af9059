#pragma once
#include "drivers/devicepages/housemodegrid.h"
#include "drivers/korbixdrv/ukowindow.h"
#include "varkel/runtime/qmtimer.h"

class CUKOButton;
class CUKOQMPage;

// The home sub-page of the house modes on a keypad: a button per mode over the whole height, the
// house's mode latched and followed once a second; a touch puts the house in that mode.
class CUKOHomePage3 : public CUKOWindow {
public:
    static constexpr std::uint32_t kUpdateMs = 1000;

    CUKOHomePage3(CUKOQMPage& owner, const CQMRect& rect);

    void Tick() override;
    bool OnCommand(int id, bool pressed) override;
    void UpdateSelection(bool redraw);

    int Modes() const { return m_grid.Modes(); }
    CUKOButton* ModeButton(int mode) const { return m_buttons.At(mode); }

private:
    CHouseModeGrid m_grid;
    CHouseModeButtons<CUKOButton> m_buttons;
    CQMTimer m_timer;
};
