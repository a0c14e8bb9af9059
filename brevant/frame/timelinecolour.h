#pragma once
#include "common/qmtypes.h"

// A colour argument of the time lines: with any bit of its top byte set it is the colour
// itself (its lower 24 bits); a smaller value is a theme colour index.
COLORREF TimeLineColour(int colourOrIndex);
