#pragma once

#include "drivers/pk7drv/pk7basewindow.h"

class CPK7Progress;

// Page 6, shown while the power key is held: a bar fills over two seconds, then every zone of
// the house is turned off and the page it replaced comes back.
class CPK7AllZonesOffPage : public CPK7BaseWindow {
public:
    static constexpr int kFillMs = 2000;

    CPK7AllZonesOffPage(CPK7Device* device, const CQMRect& rect, int previousPageId);

    // Deletes this page once the zones are off.
    void Tick() override;

    const CPK7Progress* Progress() const { return m_pProgress; }

private:
    CPK7Progress* m_pProgress;
    CQMTimer m_timer;
};
