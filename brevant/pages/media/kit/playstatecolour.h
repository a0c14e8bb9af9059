#pragma once
#include "common/qmtypes.h"

// The theme colour that marks a playing title: playing, paused and the third state of a disc
// unit each have their own; fallback for any other state.
COLORREF PlayStateColour(int playState, COLORREF fallback);
