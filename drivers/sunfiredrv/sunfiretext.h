#pragma once
#include <string>

// Small text helpers both generations' components use on the receivers' messages and commands.
namespace sunfire {

// The decimal number of the digits from text[at] on, within length; 0 when there are none.
int DecimalAt(const char* text, int length, int at);
bool IsDigitAt(const char* text, int length, int at);
// A command text made by the printf rules (every Sunfire command is short).
std::string Formatted(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace sunfire
