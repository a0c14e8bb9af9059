#pragma once
#include "drivers/pk7drv/pk7window.h"
#include "varkel/runtime/qmtimer.h"

class CPK7IconWindow;

// The home sub-page of the present conditions: their picture with the forecast's caption on the
// left, the outside temperature over today's low and high on the right. It looks again at most
// once a second, and only while the remote is awake.
class CPK7HomePage1 : public CPK7Window {
public:
    CPK7HomePage1(CPK7BaseWindow* owner, const CQMRect& rect);

    void Tick() override;

private:
    void Update();

    CPK7IconWindow* m_pPicture;
    CPK7TextWindow* m_pCaption;
    CPK7TextWindow* m_pOutside;
    CPK7TextWindow* m_pSlash;
    CPK7TextWindow* m_pLow;
    CPK7TextWindow* m_pHigh;
    CQMTimer m_timer;
    bool m_bUpdated = false;
};
