#pragma once
#include "drivers/devicepages/housemodegrid.h"
#include "drivers/pk7drv/pk7window.h"
#include "varkel/runtime/qmtimer.h"

class CPK7Button;

// The home sub-page of the house modes: a button per mode in one or two columns, the house's mode
// latched and followed once a second; a touch puts the house in that mode.
class CPK7HomePage3 : public CPK7Window {
public:
    static constexpr int kMaxModes = CHouseModeGrid::kMaxModes;

    CPK7HomePage3(CPK7BaseWindow* owner, const CQMRect& rect);

    void UpdateSelection(bool redraw);
    void Tick() override;
    bool OnCommand(int id, int down) override;

    int Modes() const { return m_grid.Modes(); }
    CPK7Button* ModeButton(int mode) const { return m_buttons.At(mode); }

private:
    CHouseModeGrid m_grid;
    CHouseModeButtons<CPK7Button> m_buttons;
    CQMTimer m_timer;
};
