#pragma once
#include "common/qmstring.h"

// Fitting texts to a pixel width at a font size, measured by the font server.

// Win32 DrawText flags of the panel's alignment code: centre 1, right 2, bottom 8.
int AlignToTextFlags(int code);
// The text, or its longest prefix that fits together with "...".
CQMString FitTextToWidth(int size, const CQMString& text, int maxWidth);
// Cuts the buffer in place; it needs room for three more characters and a terminator.
void FitTextToWidth(int size, char16_t* buffer, int& length, int maxWidth);
// How many leading characters fit, backing up at most option characters to a break.
int FitChars(int size, const CQMString& text, int maxWidth, int option);
// The text broken into lines joined by "\n". lines, when given, holds the most lines wanted
// (0: no limit) and receives how many there are.
CQMString WrapTextEx(int size, const CQMString& text, int maxWidth, int option, int* lines);
CQMString WrapText(int size, CQMString text, int maxWidth, int option, int* lines);
// The text broken as WrapTextEx breaks it into at most *lines lines, when that shows it whole:
// every line ends where a line may break and nothing is left off; an empty text otherwise.
// *lines receives how many lines there are.
CQMString WrapWhole(int size, const CQMString& text, int maxWidth, int option, int* lines);
