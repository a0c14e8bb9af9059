#pragma once
#include "drivers/korbixdrv/ukoqmpage.h"
#include "varkel/runtime/qmtimer.h"

class CUKOProgress;

// Shown while zone 3 is held: a bar fills over two seconds, then every zone of the house is
// turned off; lifting the finger before ends the page with nothing turned off. Either way the
// keypad is handed the key that brings the page it replaced back.
class CUKOAllZonesOffPage : public CUKOQMPage {
public:
    static constexpr int kMsPerPercent = 20;

    CUKOAllZonesOffPage(CUKOQM& keypad, int keyToPost);

    void Tick() override;
    bool OnPenUp() override;
    const CUKOProgress* Progress() const { return m_pProgress; }

private:
    CUKOProgress* m_pProgress;
    int m_nKeyToPost;
    CQMTimer m_timer;
};
