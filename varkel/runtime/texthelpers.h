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
// The text with its numeric character references ("&#65;", "&#x41;") as the characters they name;
// one past a byte (or NUL, which would end the text) becomes "?", and an unfinished or empty
// reference stays as it is.
std::string NCRToASCII(std::string_view text);
// The text without control bytes and bytes past ASCII, and without the spaces at its ends, as a
// name a server gives is shown.
std::string RemoveNonAlpha(std::string_view text);

// Base64 of bytes, as a request's credentials carry it (RFC 4648, one line).
class Base64Coder {
public:
    void Encode(const void* bytes, int count);
    const std::string& EncodedMessage() const { return m_encoded; }

private:
    std::string m_encoded;
};

// The files of a folder (a Windows path below the root) are removed, and then the emptied folder;
// the root itself is never cleaned. Nonzero on success (a folder that is not there counts).
int QMCleanFolder(std::u16string_view folder);
int DeleteFolder(std::u16string_view folder);
