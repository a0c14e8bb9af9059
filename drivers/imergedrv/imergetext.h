#pragma once
#include <cstdio>
#include <string>

// Text helpers of the XiVA procedures and components.

// "\xNN" escapes of the accented Latin-1 letters (and the acute accent) folded, in place, into
// their plain letters; other escapes and all other bytes stay.
void FoldLatinEscapes(char* text);
// A name, artist or album as shown: its Latin-1 escapes folded.
std::string Folded(const std::string& text);
// A request format with its "%s" replaced by the GUID (the format alone without one).
std::string WithGuid(const char* format, const std::string& guid);
// "hhhh:mm:ss" (at least 10 characters) in seconds; 0 for a shorter text.
int ParseLengthSeconds(const std::string& text);
// The field at pos up to the next '|' (made a zero) or the end, pos after it; null at the end.
char* NextBarField(char* text, int& pos);
// A request text formatted (up to 511 characters).
std::string FormatRequest(const char* format, auto... values) {
    char text[512];
    std::snprintf(text, sizeof text, format, values...);
    return text;
}
// A decimal value as the server writes it, held within a billion either way; negative counts
// stay negative.
int ServerNumber(const std::string& text);
// A playlist's name as a request may carry it: no '<', '~' or control characters, which would
// add items or end the frame early.
std::string SafePlaylistName(const std::string& name);
