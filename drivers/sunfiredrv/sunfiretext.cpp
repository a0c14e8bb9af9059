#include "drivers/sunfiredrv/sunfiretext.h"

#include <cstdarg>
#include <cstdio>

namespace sunfire {

bool IsDigitAt(const char* text, int length, int at) {
    return at >= 0 && at < length && text[at] >= '0' && text[at] <= '9';
}

int DecimalAt(const char* text, int length, int at) {
    int value = 0;
    // Eight digits at most: no report has more, and the value cannot overflow.
    for (int i = at; i < at + 8 && IsDigitAt(text, length, i); ++i) value = value * 10 + (text[i] - '0');
    return value;
}

std::string Formatted(const char* format, ...) {
    char text[64];
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return n < 0 ? std::string() : std::string(text);
}

}  // namespace sunfire
