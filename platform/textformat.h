#pragma once
#include <cstdarg>
#include <cstddef>
#include <string>
#include <vector>

// printf-style formatting with the rules the system's texts were written for:
// in an 8-bit format %s takes 8-bit text and %S (or %ls) UTF-16 text; in a UTF-16 format %s takes
// UTF-16 text and %S (or %hs) 8-bit text; %c/%C likewise. %n is never honoured.
namespace platform {

constexpr int kFormatNoRoom = -1;   // the result does not fit: nothing is cut silently
constexpr int kFormatInvalid = -2;  // the format itself is refused (%n, a broken conversion)

// Formats into buf, which holds cap units including the terminator. Returns the length written.
int FormatText(char* buf, std::size_t cap, const char* fmt, std::va_list args);
int FormatText(char16_t* buf, std::size_t cap, const char16_t* fmt, std::va_list args);

// What a format asks of its arguments: one entry per conversion, in order, made of the parts
// that take or type an argument ('*' width, ".*" precision, length modifier, conversion letter);
// flags and written widths and precisions are left out. A conversion FormatText refuses is
// marked with a leading '!' ("!n" for %n); a format that ends inside a conversion ends with "!".
std::vector<std::string> FormatConversions(const char* fmt);
std::vector<std::string> FormatConversions(const char16_t* fmt);

}  // namespace platform
