#pragma once
#include "drivers/pk7drv/pk7textwindow.h"
#include "varkel/runtime/qmtimer.h"

class CControlDef;

// The time of day ("1:05 PM"), looked at twice a second and drawn only when its text changed.
class CPK7ClockWnd : public CPK7TextWindow {
public:
    // A layout's clock takes its font size and colour from its definition unless its flags keep
    // the defaults.
    CPK7ClockWnd(CPK7BaseWindow* owner, const CQMRect& rect, const CControlDef* def);

    void Tick() override;
    // True when the text changed.
    bool Update();

private:
    CQMTimer m_timer;
};
