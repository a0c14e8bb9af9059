#include "updater/debugtrace.h"

#include <cstdarg>

#include "platform/debugoutput.h"
#include "platform/textformat.h"

namespace {

std::string Formatted(const char* format, std::va_list args) {
    char text[512];
    const int length = platform::FormatText(text, sizeof text, format, args);
    return length < 0 ? std::string() : std::string(text, static_cast<std::size_t>(length));
}

}  // namespace

std::string TraceText(const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    std::string text = Formatted(format, args);
    va_end(args);
    return text;
}

void DebugTrace(const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    const std::string text = Formatted(format, args);
    va_end(args);
    if (!text.empty()) platform::DebugOutput(text);
}
