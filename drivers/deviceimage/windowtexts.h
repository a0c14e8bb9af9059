#pragma once
#include "common/qmstring.h"

class CTemp;

// What the remotes' and the keypads' text windows do alike.

// The devices' fonts end at 80: sizes above 40 go in steps of ten.
constexpr int kMaxPlainFontSize = 40;
int NormalisedFontSize(int size);

// With one decimal when the house shows them, and a degree sign; an invalid value is the empty
// text.
CQMString TemperatureText(const CTemp& temperature);

// The text shortened at its end until the measure finds it at most width wide, or empty.
template <class Measure>
CQMString CutToWidth(const CQMString& text, int width, Measure measure) {
    CQMString cut = text;
    while (!cut.IsEmpty() && measure(cut) > width) cut = cut.Left(cut.GetLength() - 1);
    return cut;
}
