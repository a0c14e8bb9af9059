#pragma once
#include "common/qmstring.h"

class CAudioZone;
class CSystemComponent;

// What every player of the plug-in shows and asks the same way: its clock and weather lines and
// the zone that listens to it.
namespace PlayerScreens {

CQMString Formatted(const char* format, ...);
// "Monday, December 21 2026" and "1:05:09 PM", of the present local time.
void ClockLines(CQMString* date, CQMString* time);
// "Current Temp: %d" with the outside temperature, or "Temp Not Available".
CQMString CurrentTemperature();
// The first zone of all zone controllers whose active source is the player; null when none.
CAudioZone* ZoneListeningTo(const CSystemComponent* player);

}  // namespace PlayerScreens
