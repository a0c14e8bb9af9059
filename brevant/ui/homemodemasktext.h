#pragma once
#include "common/qmstring.h"

class CHouseModeList;

// The short text of a mask of house modes (bit i: mode i of the list) that schedule lists show:
// "All", "None", or the names of the modes joined with "+".
CQMString HomeModeMaskText(int mask, const CHouseModeList& modes);
