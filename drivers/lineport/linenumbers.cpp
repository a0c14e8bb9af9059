/*
 * Reads numbers out of reply text at a given position. The integer and real readers skip spaces,
 * measure the number's text first and convert only that stretch, while the fixed-width reader
 * checks and converts digit by digit. Each one writes its result only once the whole conversion
 * has succeeded.
 */
#include "drivers/lineport/linenumbers.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace {
// The cast matters because isdigit is undefined for negative values, which a plain char can hold
// for bytes above 127.
bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }
std::size_t SkipSpaces(const std::string& line, std::size_t at) {
    while (at < line.size() && line[at] == ' ') ++at;
    return at;
}
// The sign, then digits and (for reals) one point; the length of that text.
std::size_t NumberLength(const std::string& line, std::size_t at, bool real) {
    std::size_t end = at;
    if (end < line.size() && (line[end] == '-' || line[end] == '+')) ++end;
    bool digits = false, point = false;
    for (; end < line.size(); ++end) {
        if (IsDigit(line[end])) digits = true;
        else if (real && line[end] == '.' && !point) point = true;
        else break;
    }
    // A sign or point alone is no number and gives 0. "-12.5" gives 5 for a real and 3 for an
    // integer, which stops at the point.
    return digits ? end - at : 0;
}
}  // namespace

bool DigitsAt(const std::string& line, std::size_t at, int count, int* value) {
    // The position is checked before the subtraction, which is unsigned and would wrap to a huge
    // length.
    if (count <= 0 || at > line.size() || line.size() - at < static_cast<std::size_t>(count)) return false;
    int result = 0;
    for (int i = 0; i < count; ++i) {
        const char c = line[at + static_cast<std::size_t>(i)];
        if (!IsDigit(c)) return false;
        result = result * 10 + (c - '0');
    }
    *value = result;
    return true;
}

bool IntegerAt(const std::string& line, std::size_t at, int* value) {
    at = SkipSpaces(line, at);
    const std::size_t length = at < line.size() ? NumberLength(line, at, false) : 0;
    if (!length) return false;
    // from_chars accepts a minus but not a plus, so a plus is stepped over.
    const char* first = line.data() + at + (line[at] == '+' ? 1 : 0);
    int result = 0;
    // A number too large for an int fails here.
    if (std::from_chars(first, line.data() + at + length, result).ec != std::errc()) return false;
    *value = result;
    return true;
}

bool RealAt(const std::string& line, std::size_t at, double* value) {
    at = SkipSpaces(line, at);
    const std::size_t length = at < line.size() ? NumberLength(line, at, true) : 0;
    if (!length) return false;
    // Converting a copy of the measured text keeps strtod from reading on into an exponent: "12e3"
    // gives 12.
    const double result = std::strtod(line.substr(at, length).c_str(), nullptr);
    if (!std::isfinite(result)) return false;
    *value = result;
    return true;
}
