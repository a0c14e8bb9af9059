#pragma once
#include <cstdint>
#include <string>

// What the Toshiba cameras answer, read from their bytes.

// The administrator page's cookie suffix: the six characters after its first `"id`; "" when the
// page has none or they are cut short.
std::string CookieSuffix(const std::string& page);
// The login id of an administrator login's answer: the text between the first "=" after
// "admsesid" and the first `";` CR LF after that, when it is at most 64 characters; "" otherwise.
std::string LoginId(const std::string& answer);
// The 16-bit PCM of a part of the sound stream, a WAVE file after its header: its "data" chunk's
// samples, after the 18-byte format chunk. False when a piece is missing (no header end, no
// 12 00 00, no "data").
bool WavePCM(const std::uint8_t* part, int length, int* start, int* bytes);
