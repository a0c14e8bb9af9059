#pragma once
#include "drivers/korbixdrv/ukowindow.h"

class CUKOQMPage;

// The home sub-page of the forecast on a keypad: a row for each of the next days (at most four),
// drawn from the weather service each time the page is, under its title on the title bar.
class CUKOHomePage2 : public CUKOWindow {
public:
    CUKOHomePage2(CUKOQMPage& owner, const CQMRect& rect);

    void Draw(CBroadcastMessageSet& set) override;
};
