/*
 * Places text in two steps by the same flags: the whole block within its rectangle, then a line
 * within that block.
 */
#include "brevant/graphics/textblock.h"

#include "brevant/graphics/bitmapfont.h"

CQMRect PlaceTextBlock(const CQMRect& rect, int width, int height, int flags) {
    CQMRect block(rect.x, rect.y, width, height);
    if (flags & CBitmapFont::kCentre) block.x = rect.x + rect.width / 2 - width / 2;
    // A block of 51 in a rectangle 100 wide at 0 gets x 48 and ends in column 98.
    if (flags & CBitmapFont::kRight) block.x = rect.x + rect.width - width - 1;
    if (flags & CBitmapFont::kMiddle) block.y = rect.y + rect.height / 2 - height / 2;
    return block;
}

int AlignTextLine(const CQMRect& block, int lineWidth, int flags) {
    if (flags & CBitmapFont::kCentre) return block.x + block.width / 2 - lineWidth / 2;
    if (flags & CBitmapFont::kRight) return block.x + block.width - lineWidth - 1;
    return block.x;
}
