#pragma once
#include "drivers/pk7drv/pk7window.h"

// The home sub-page of the forecast: a row for each of the next days (at most four), drawn from
// the weather service each time it is painted.
class CPK7HomePage2 : public CPK7Window {
public:
    CPK7HomePage2(CPK7BaseWindow* owner, const CQMRect& rect) : CPK7Window(owner, rect) {}

    void Draw(CPK7Stream& stream) override;
};
