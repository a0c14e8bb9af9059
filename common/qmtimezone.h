#pragma once
#include "platform/timezone.h"

// The local clock's zone as the program found it at start-up: created once, read by whoever
// wants it.
struct CQMTimeZone {
    platform::TimeZoneInfo info;
    platform::TimeZoneId zoneId = platform::kTimeZoneUnknown;
};

void CreateTimeZone();  // a second creation is a caller error
void DestroyTimeZone();
const CQMTimeZone* GetTimeZone();  // null before CreateTimeZone

// 1 while the local clock keeps daylight time, asked of the platform each time.
int IsDaylightTime();
