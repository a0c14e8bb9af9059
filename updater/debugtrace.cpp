#include "updater/debugtrace.h"

#include <cstdarg>

#include "platform/debugoutput.h"
#include "platform/textformat.h"

void DebugTrace(const char* format, ...) {
    char text[512];
    std::va_list args;
    va_start(args, format);
    const int length = platform::FormatText(text, sizeof text, format, args);
    va_end(args);
    if (length >= 0) platform::DebugOutput(std::string_view(text, static_cast<std::size_t>(length)));
}
