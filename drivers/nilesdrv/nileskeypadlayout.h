#pragma once
#include <vector>

#include "common/qmrect.h"

// The rectangles of an Ethernet keypad page on the 256-unit grid: by template (a device page's
// type, or the static configuration's template), button count and the client's screen.
struct NilesLayoutRect {
    int code;
    CQMRect rect;
};

struct NilesScreen {
    int screenClass = 0;
    int displayValue = 0;
    bool Compact() const { return screenClass == 14 || screenClass == 17; }
    // The 60-unit parameters; the 47-unit ones on other screens.
    bool Large() const;
};

// At most 32 rectangles; further ones are dropped.
std::vector<NilesLayoutRect> NilesLayout(int templateType, int buttons, const NilesScreen& screen);

// The text size of a static configuration's text control.
int NilesTextSize(int code, const NilesScreen& screen, int entryByte);
