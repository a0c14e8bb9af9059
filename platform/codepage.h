#pragma once
#include <cstddef>
#include <string>
#include <string_view>

// The system code page for 8-bit text is Windows-1252, built in, never the process locale.
namespace platform {

// Each converts n characters and returns how many were converted (characters without an
// 8-bit form become '?', as the original platform does by default).
int AnsiToWide(const char* src, int n, char16_t* dst);
int WideToAnsi(const char16_t* src, int n, char* dst);

char16_t AnsiCharToWide(char c);
char WideCharToAnsi(char16_t c);

// Text in the 8-bit form of a code page that the string dictionary names, for devices whose
// fonts are laid out in it: 1252 by the table above, 874, 936 (two bytes for a character outside
// ASCII) and 1250 to 1258 through the C library's converter. Characters without a form become
// '?'; any other code page converts as 1252.
std::string WideToCodePage(std::u16string_view text, int codePage);

// Per-character case mapping of the platform (Latin, Greek and Cyrillic letters).
char16_t ToUpper(char16_t c);
char16_t ToLower(char16_t c);
char ToUpper(char c);
char ToLower(char c);

// Equal but for case, as the platform compares file, key and value names.
bool EqualNoCase(std::u16string_view a, std::u16string_view b);

}  // namespace platform
