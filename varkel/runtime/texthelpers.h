#pragma once
#include <string>
#include <string_view>

// Text helpers of the media drivers.

// The text percent-encoded for a URL (RFC 3986): every byte but the unreserved ones (letters,
// digits, "-", ".", "_", "~") as "%" and two upper-case hexadecimal digits.
std::string FormatHTTPString(std::string_view text);
// The decimal number of the digits at the start of text, at most count of them (a non-digit ends
// it); 0 when there is none. A value past the int range is held at its top.
int DecToInt(std::string_view text, int count);
