#pragma once
// Walks the rows of a destination rectangle together with the rows of two sources.
#include "brevant/graphics/dibdc.h"

// row(destination row, row of a, row of b, i) for each of h rows; stops when a row is out of reach.
template <class Row>
void ForEachRowOfTwo(CDIBDC& dst, int x, int y, CDIBDC& a, int ax, int ay, CDIBDC& b, int bx, int by, int h, Row row) {
    for (int i = 0; i < h; ++i) {
        std::uint16_t* d = dst.GetPixelAddress(x, y + i);
        const std::uint16_t* pa = a.GetPixelAddress(ax, ay + i);
        const std::uint16_t* pb = b.GetPixelAddress(bx, by + i);
        if (!d || !pa || !pb) return;
        row(d, pa, pb, i);
    }
}
