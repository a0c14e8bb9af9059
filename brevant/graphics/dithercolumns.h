#pragma once
// Rectangles whose every column runs a dither pattern of its own down the rows: the column
// gradients.
#include <cstddef>
#include <cstdint>

#include "common/qmtypes.h"

namespace dithercolumns {

// Column x (0..width-1) of rows rows from dest on takes the dither pattern of colours[x] down
// the rows: row r gets entry r mod the pattern's count.
void Fill(std::uint16_t* dest, std::ptrdiff_t stride, int width, int rows, const COLORREF* colours);

}  // namespace dithercolumns
