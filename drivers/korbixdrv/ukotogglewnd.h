#pragma once
#include "drivers/korbixdrv/ukowindow.h"

class CAudioZone;
class CUKOButton;

// A switch of one of the keypad's zone's listen-mode options: its caption between an "Off" and
// an "On" button, the one latched that matches the zone's value.
class CUKOToggleWnd : public CUKOWindow {
public:
    static constexpr int kOffCommand = 1000;
    static constexpr int kOnCommand = 1001;

    CUKOToggleWnd(CUKOQM* keypad, const CQMRect& rect, const CQMString& caption, int attribute);

    // The zone's value shown on every tick.
    void Tick() override;
    bool OnCommand(int id, bool pressed) override;
    void ShowState(bool on, bool redraw);
    CUKOButton* OffButton() const { return m_pOff; }
    CUKOButton* OnButton() const { return m_pOn; }

private:
    CAudioZone* Zone() const;
    bool ZoneValue() const;

    int m_nAttribute;
    CUKOButton* m_pOff;
    CUKOButton* m_pOn;
};
