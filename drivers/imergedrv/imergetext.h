#pragma once
#include <string>

// Text helpers of the XiVA procedures and components.

// "\xNN" escapes of the accented Latin-1 letters (and the acute accent) folded, in place, into
// their plain letters; other escapes and all other bytes stay.
void FoldLatinEscapes(char* text);
// "hhhh:mm:ss" (at least 10 characters) in seconds; 0 for a shorter text.
int ParseLengthSeconds(const std::string& text);
// The field at pos up to the next '|' (made a zero) or the end, pos after it; null at the end.
char* NextBarField(char* text, int& pos);
