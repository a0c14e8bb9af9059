#include "drivers/avswitch/switchtext.h"

#include <algorithm>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace avswitch {

std::string Text(const char* format, ...) {
    char text[64];
    std::va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return text;
}

int NumberAt(const char* line, int n, int at) {
    if (at < 0 || at >= n) return 0;
    const long value = std::strtol(line + at, nullptr, 10);
    return static_cast<int>(std::clamp<long>(value, INT_MIN, INT_MAX));
}

bool At(const char* line, int n, int at, const char* text) {
    const int length = static_cast<int>(std::strlen(text));
    return at >= 0 && at + length <= n && std::strncmp(line + at, text, static_cast<std::size_t>(length)) == 0;
}

int DigitAt(const char* line, int n, int at) { return at >= 0 && at < n ? line[at] - '0' : -1; }

}  // namespace avswitch
