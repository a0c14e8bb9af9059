#pragma once
#include <memory>

#include "common/qmrect.h"

class CControlDef;
class CUKOQM;
class CUKOServerClient;
class CUKOWindow;

// The keypads' layout coordinates, and the layout format of their sources' pages.
inline constexpr int kKeypadCoordinates = 0;
inline constexpr int kKeypadLayoutFormat = 7;

// The keypad's window for one control of a controller layout, placed in the area by the
// definition's 0-255 fractions; null for a type the keypad does not show. The caller appends it.
std::unique_ptr<CUKOWindow> CreateUKOAudioControl(CUKOQM* keypad, CUKOServerClient* client, const CQMRect& area, int sourceDeviceId,
                                                  const CControlDef& def);
