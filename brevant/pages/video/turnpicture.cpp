/*
 * Reverses each row of the rectangle in place; pixels outside it stay as they are.
 */
#include "brevant/pages/video/turnpicture.h"

#include <algorithm>
#include <cstddef>

void MirrorColumns(std::uint16_t* pixels, int stride, const CQMRect& rect) {
    for (int y = rect.y; y < rect.y + rect.height; ++y) {
        std::uint16_t* row = pixels + static_cast<std::ptrdiff_t>(y) * stride + rect.x;
        std::reverse(row, row + rect.width);
    }
}
