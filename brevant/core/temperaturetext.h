#pragma once
#include "common/qmstring.h"

class CQMMSG;

// The panel-wide temperature display code (0..3 as the thermostats use it; -1 until the
// controller told it) and the text every area prints a temperature with.
int GetTemperatureDisplayCode();
void SetTemperatureDisplayCode(int code);
// Asks the controller (2006) while the code is still unknown; true when the code is 1 or 3.
bool EnsureTemperatureDisplayCode();
// Hundredths of a degree, with a decimal for codes 2 and 3: 2160 is "22°" or "21.6°".
CQMString FormatTemperatureText(int hundredths);
// Whole degrees in the same form; a value from outside too large for hundredths is held at the end.
CQMString FormatWholeTemperature(int degrees);
// Reads the code from a 2007 reply; false when the reply holds no int.
bool ReadTemperatureDisplayCode(CQMMSG& reply);
