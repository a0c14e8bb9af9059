#pragma once
#include "brevant/graphics/dibdc.h"

// Draws into the context's own image; a context without one (the screen) gets an image of the
// window's size that holds what lies beneath, drawn into first and then copied in one piece, so
// that the screen never shows a half-drawn control.
template <class Draw>
void DrawThroughImage(CQMDC* dc, int width, int height, Draw draw) {
    if (CDIBDC* image = dc->GetDIB()) {
        draw(image);
        return;
    }
    if (width < 1 || height < 1) return;
    CDIBDC image(width, height, 0, 0, 0, 0);
    dc->CopyAreaToImage(&image, 0, 0, 0, 0, width, height);
    draw(&image);
    dc->BltFrom(0, 0, &image, 0, 0, width, height, 0);
}
