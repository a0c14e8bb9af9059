#pragma once
#include <cstdint>

#include "common/qmrect.h"

// The decoder's turned form writes the rows bottom-up; mirroring each row of the rectangle
// (rows stride pixels apart) completes the turn by 180 degrees.
void MirrorColumns(std::uint16_t* pixels, int stride, const CQMRect& rect);
