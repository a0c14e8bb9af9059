#pragma once
#include "common/qmrect.h"

// Where a text block of width x height goes in rect: at its top left, or centred (flag 2),
// right-aligned (flag 4) and centred vertically (flag 16). Each half is divided on its own.
CQMRect PlaceTextBlock(const CQMRect& rect, int width, int height, int flags);

// The x of a line of lineWidth within its block, by the same flags. Right-aligned lines end one
// pixel inside the block.
int AlignTextLine(const CQMRect& block, int lineWidth, int flags);

// Calls line(start, length, index) for each line of the text, split at line feeds.
template <class Line>
void ForEachTextLine(const char16_t* text, int length, Line line) {
    int start = 0;
    int index = 0;
    for (int i = 0; i <= length; ++i) {
        if (i < length && text[i] != u'\n') continue;
        line(start, i - start, index++);
        start = i + 1;
    }
}
