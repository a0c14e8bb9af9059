#pragma once
#include <cstdint>

#include "common/qmrect.h"

class CControlDef;

// A controller layout's controls as the remotes' and the keypads' control factories place and
// letter them.

enum LayoutControlType {
    kLayoutText = 100,
    kLayoutButton = 124,
    kLayoutToggle = 125,
    kLayoutSlider = 151,
    kLayoutListenMode = 152,
    kLayoutTextView = 161,
    kLayoutKeypadView = 184,
    kLayoutKeypadItem = 185,
    kLayoutTVChannel = 192,
    kLayoutBattery = 196,
    kLayoutSourceIcon = 197,
    kLayoutClock = 198,
};

// The definition's 0-255 fractions of the area, read in the screen's coordinate type.
CQMRect PlaceLayoutControl(const CQMRect& area, const CControlDef& def, int coordinateType);
// The default size for the theme's (flag 0x100), else the definition's, held to 12..40.
int LayoutControlFontSize(const CControlDef& def, int defaultSize);
// White for the theme's (flag 0x8), else the definition's.
std::uint32_t LayoutControlTextColour(const CControlDef& def);
