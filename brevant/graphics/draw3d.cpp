/*
 * Draws raised or sunken bevels as nested one pixel rings, with one shade on the top and left and
 * the other on the bottom and right. The raised flag only swaps the two shades, and the short
 * Draw3DBox overloads pass on to the one that takes a strength.
 */
#include "brevant/graphics/colorfunctions.h"
#include "brevant/graphics/qmdc.h"

void CQMDC::Draw3DFrame(CQMRect rect, int thickness, COLORREF colour, int raised) {
    int left = rect.x, top = rect.y, right = rect.Right(), bottom = rect.Bottom();
    const COLORREF light = ScaleColor(1.207f, colour);
    const COLORREF dark = ScaleColor(0.5f, colour);
    const COLORREF topLeft = raised ? light : dark;
    const COLORREF bottomRight = raised ? dark : light;
    for (int i = 0; i < thickness; ++i, ++left, ++top, --right, --bottom) {
        DrawLine(topLeft, left, top, right, top, 1);
        DrawLine(topLeft, left, top, left, bottom, 1);
        DrawLine(bottomRight, left, bottom, right, bottom, 1);
        DrawLine(bottomRight, right, bottom, right, top, 1);
    }
}

void CQMDC::Draw3DBox(COLORREF face, COLORREF edge, int raised, int left, int top, int right, int bottom, int depth,
                      float strength) {
    // The right and bottom edges are inclusive, so left 10 and right 19 fill ten columns.
    FillRect(face, left, top, right - left + 1, bottom - top + 1);
    if (depth == 0) return;
    if (depth < 0) depth = 1;
    // Strength 1 gives the factors of Draw3DFrame, 1.207 and 0.5; strength 0 makes both 1.
    const float lighter = 1.0f + 0.207f * strength;
    const float darker = 1.0f - 0.5f * strength;
    // A black edge would give no light side at all.
    const COLORREF light = edge == 0 ? RGB(0x80, 0x80, 0x80) : ScaleColor(lighter, edge);
    const COLORREF dark = ScaleColor(darker, edge);
    const COLORREF topLeft = raised ? light : dark;
    const COLORREF bottomRight = raised ? dark : light;
    for (int i = 0; i < depth; ++i) {
        DrawLine(topLeft, left + i, top + i, left + i, bottom - i, 1);
        DrawLine(topLeft, left + i, top + i, right - i, top + i, 1);
    }
    // The bottom and right lines come second, so they win wherever both sides cover a pixel.
    for (int j = 0; j < depth; ++j) {
        DrawLine(bottomRight, right - j, top + j, right - j, bottom - j, 1);
        DrawLine(bottomRight, left + j, bottom - j, right - j, bottom - j, 1);
    }
}

void CQMDC::Draw3DBox(COLORREF face, COLORREF edge, int raised, int left, int top, int right, int bottom, int depth) {
    Draw3DBox(face, edge, raised, left, top, right, bottom, depth, 1.0f);
}

int CQMDC::Draw3DBox(COLORREF colour, int raised, int left, int top, int right, int bottom, int depth) {
    Draw3DBox(colour, colour, raised, left, top, right, bottom, depth, 1.0f);
    return 0;
}
