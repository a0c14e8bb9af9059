#pragma once
#include <cstdint>
#include <vector>

#include "common/qmrect.h"
#include "common/qmstring.h"

class CQMMSG;

// One button of a lighting area's keypad as the controller lays it out, in its layout units.
struct CAreaButtonDef {
    CQMString caption;
    std::int32_t kind = 0;
    std::int32_t x = 0, y = 0, width = 0, height = 0;
    std::int64_t radius = 0;  // doubled as read

    // Press and release go to the controller apart.
    bool IsHold() const { return kind == 5 || kind == 6; }
};

// An area's keypad (3019): the buttons in the controller's order and the box that holds them
// all (their union, whatever the record's own bounds say).
struct CAreaLayout {
    std::int64_t minX = 0, maxX = 0, minY = 0, maxY = 0;
    std::vector<CAreaButtonDef> buttons;

    // Every field of the header and of each button must be there, else nothing is read.
    bool Read(CQMMSG* record);
};

// Where a button lies in the window, and its corner radius.
struct CAreaButtonPlace {
    CQMRect rect;
    int radius = 0;
};

// The layout scaled into a window of that size with its aspect kept, centred, with a 5-pixel
// margin. A layout without width or height places nothing and is reported; so is a window
// too small to hold the margin, silently.
std::vector<CAreaButtonPlace> PlaceAreaLayout(const CAreaLayout& layout, int width, int height);
