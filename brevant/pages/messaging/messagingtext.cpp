/*
 * Builds UTF-16 text from dictionary formats and from times of day.
 */
#include "brevant/pages/messaging/messagingtext.h"

#include <cstdarg>

CQMString FormatLocal(const char* key, const char* section, ...) {
    CQMString format(key, section);
    // Must come before the cast below, since FormatV reads the buffer as UTF-16.
    format.ToWide();
    CQMString text;
    std::va_list args;
    va_start(args, section);
    text.FormatV(static_cast<const char16_t*>(format), args);
    va_end(args);
    return text;
}

CQMString TwelveHourText(const char16_t* format, const CQMTime& time) {
    CQMString half = time.AMPMText();
    // Widened because its buffer goes to Format as a UTF-16 argument.
    half.ToWide();
    CQMString text;
    text.Format(format, time.Hour12(), time.Minute(), static_cast<const char16_t*>(half));
    return text;
}
