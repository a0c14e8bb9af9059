#pragma once
#include "drivers/pk7drv/pk7iconwindow.h"
#include "varkel/runtime/qmtimer.h"

// The icon of the current zone's active source, or the mute mark while the zone is on and muted;
// it looks twice a second and has its top bar drawn again when the icon changed.
class CPK7SourceIconWnd : public CPK7IconWindow {
public:
    CPK7SourceIconWnd(CPK7BaseWindow* owner, const CQMRect& rect);

    void Tick() override;
    // True when the icon changed.
    bool Update();

private:
    CQMTimer m_timer;
};
