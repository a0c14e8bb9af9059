/*
 * Converts between parameter text and numbers; both parsers share one digit loop.
 */
#include "drivers/integradrv/sim/iscpunit.h"

#include <cstdio>

namespace qmtest {

static std::optional<int> ParseDigits(const std::string& param, int base) {
    // Seven digits at most keep the value within an int, even for FFFFFFF.
    if (param.empty() || param.size() > 7) return std::nullopt;
    int value = 0;
    for (char c : param) {
        // Other characters become the base itself, so the check below refuses them just as it
        // refuses A in a decimal number.
        int digit = c >= '0' && c <= '9' ? c - '0'
                    : c >= 'A' && c <= 'F' ? c - 'A' + 10
                    : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                           : base;
        if (digit >= base) return std::nullopt;
        // For hexadecimal "2A": 2, then 2 * 16 + 10 = 42.
        value = value * base + digit;
    }
    return value;
}

std::optional<int> ParseIscpHex(const std::string& param) { return ParseDigits(param, 16); }
std::optional<int> ParseIscpDecimal(const std::string& param) { return ParseDigits(param, 10); }

std::string IscpHex2(int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%02X", value);
    return text;
}

std::string IscpDecimal(int value, int digits) {
    char text[24];
    std::snprintf(text, sizeof text, "%0*d", digits, value);
    return text;
}

}  // namespace qmtest
