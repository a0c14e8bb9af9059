#pragma once
#include "drivers/devicepages/soundslider.h"
#include "drivers/korbixdrv/ukowindow.h"

class CAudioZone;
class CUKOProgress;

// A slider of one of the keypad's zone's sound attributes: its bar between a "20" button that
// ramps it down and a "19" button that ramps it up while held, a step per 40 ms, each new value
// sent to the zone once the bus took the last.
class CUKOVariableWnd : public CUKOWindow {
public:
    static constexpr int kDownCommand = 1000;
    static constexpr int kUpCommand = 1001;

    CUKOVariableWnd(CUKOQM* keypad, const CQMRect& rect, const CQMString& caption, int attribute);

    bool OnCommand(int id, bool pressed) override;
    void Tick() override;
    int Value() const;
    const CUKOProgress* Progress() const { return m_pProgress; }

private:
    CAudioZone* Zone() const;

    CUKOProgress* m_pProgress;
    CSoundSliderRamp m_ramp;
};
