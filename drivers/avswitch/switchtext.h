#pragma once
#include <string>

// The small text tools of the switch protocols: command texts by format, and the fields of a
// reply line read by position (positions count from 0).
namespace avswitch {

__attribute__((format(printf, 1, 2))) std::string Text(const char* format, ...);
// The decimal number at position at of the line (leading blanks and a sign allowed); 0 when
// there is none or the line is shorter.
int NumberAt(const char* line, int n, int at);
// Whether the line holds text at position at.
bool At(const char* line, int n, int at, const char* text);
// The digit at position at (its character minus "0"); -1 past the line's end.
int DigitAt(const char* line, int n, int at);

}  // namespace avswitch
