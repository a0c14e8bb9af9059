#pragma once
#include <cstdint>

#include "common/qmtypes.h"

// Channel arithmetic on 0x00BBGGRR colours; the top byte of every result is 0.

// Each channel times factor, truncated toward zero and limited to 0..255.
COLORREF ScaleColor(double factor, COLORREF colour);
COLORREF ScaleColorPercent(int percent, COLORREF colour);
// Two colours that differ by delta in every channel, as close to colour as 0..255 allows.
void ShiftColorBrightness(COLORREF colour, int delta, COLORREF& first, COLORREF& second);
// a weighed against b: t = 0 is a, 1 is b. Channels keep their low 8 bits, unlimited.
COLORREF BlendColor(COLORREF a, COLORREF b, double t);
COLORREF BlendColorPercent(COLORREF a, COLORREF b, int percent);
// Each channel min(a + b, 255).
COLORREF AddColorsSaturated(COLORREF a, COLORREF b);
// The colour of an RGB565 pixel, each channel scaled to 0..255 by truncation.
COLORREF RGB565ToColorRef(std::uint16_t pixel);
