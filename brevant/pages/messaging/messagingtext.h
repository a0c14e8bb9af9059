#pragma once
#include "common/qmstring.h"
#include "common/qmtime.h"

// The dictionary's text of the key (its placeholders checked by the dictionary) formatted with
// the arguments; a %s takes UTF-16 text.
CQMString FormatLocal(const char* key, const char* section, ...);

// The time of day on the 12-hour clock in the layout given: its hour, minutes and "AM" or "PM".
CQMString TwelveHourText(const char16_t* format, const CQMTime& time);
