#pragma once
#include "drivers/devicepages/soundslider.h"
#include "drivers/pk7drv/pk7window.h"

class CAudioZone;
class CPK7Progress;

// A slider of one of the zone's sound attributes (bass, treble, a listen-mode level): held on its
// left half it ramps down, on its right half up, a step per 40 ms, and each new value goes to the
// zone once the remote took what was drawn before.
class CPK7VariableWnd : public CPK7Window {
public:
    CPK7VariableWnd(CPK7BaseWindow* owner, const CQMRect& rect, const CQMString& caption, int attribute);

    void Draw(CPK7Stream& stream) override;
    bool OnPenDown(int x, int y) override;
    bool OnPenUp() override;
    void Tick() override;
    int Value() const;

private:
    CAudioZone* Zone() const;

    CQMString m_caption;
    CPK7Progress* m_pProgress;
    CSoundSliderRamp m_ramp;
};
