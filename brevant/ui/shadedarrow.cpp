#include "brevant/ui/shadedarrow.h"

#include <cstdlib>

#include "brevant/graphics/dibdc.h"
#include "brevant/ui/theme.h"

namespace {

constexpr std::uint16_t kWhite = 0xFFFF;
constexpr std::uint16_t kBlack = 0x0000;

// A one-pixel line laid over the image at opacity 0..255, both ends included.
void BlendLine(CDIBDC* image, std::uint16_t colour, int opacity, int x0, int y0, int x1, int y1) {
    const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    for (int error = dx + dy;;) {
        image->FillRectAlpha({x0, y0, 1, 1}, colour, opacity);
        if (x0 == x1 && y0 == y1) return;
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x0 += sx;
        }
        if (twice <= dx) {
            error += dx;
            y0 += sy;
        }
    }
}

void DrawArrowInto(CDIBDC* image, const CQMRect& r, int direction, std::uint16_t colour) {
    const int x = r.x, y = r.y, w = r.width, h = r.height, half = h / 2;
    const bool sideways = direction == 2 || direction == 3;
    for (int i = 0; i < h; ++i) {
        const int opacity = 100 * i / h + 25;
        if (!sideways) {
            const int width = w * (h - i) / h;
            image->FillRectAlpha({x + w / 2 - width / 2, direction == 0 ? y + h - 1 - i : y + i, width, 1}, colour,
                                 opacity);
        } else if (half > 0) {
            const int width = i <= half ? w * i / half : w * (h - i) / half;
            image->FillRectAlpha({direction == 2 ? x + w - width : x, y + i, width, 1}, colour, opacity);
        }
    }
    const int right = x + w - 1, bottom = y + h - 1, middleX = x + w / 2, middleY = y + half;
    switch (direction) {
    case 0:
        BlendLine(image, kWhite, 75, x, bottom, right, bottom);
        BlendLine(image, kBlack, 50, x, bottom, middleX, y);
        BlendLine(image, kBlack, 50, middleX, y, right, bottom);
        break;
    case 1:
        BlendLine(image, kBlack, 37, x, y, right, y);
        BlendLine(image, kWhite, 50, x, y, middleX, bottom);
        BlendLine(image, kWhite, 75, middleX, bottom, right, y);
        break;
    case 2:
        BlendLine(image, kBlack, 75, x, middleY, right, y);
        BlendLine(image, kWhite, 50, x, middleY, right, bottom);
        BlendLine(image, kWhite, 75, right, y, right, bottom);
        break;
    default:
        BlendLine(image, kBlack, 37, x, y, right, middleY);
        BlendLine(image, kWhite, 75, x, bottom, right, middleY);
        BlendLine(image, kBlack, 75, x, y, x, bottom);
        break;
    }
}

}  // namespace

void DrawShadedArrow(CQMDC* dc, const CQMRect& rect, int direction, int style) {
    if (!dc || rect.IsEmpty() || direction < 0 || direction > 3) return;
    const std::uint16_t colour = ToRGB565(CTheme::CurrentColour(style == 1 ? 15 : 1));
    if (CDIBDC* image = dc->GetDIB()) {
        DrawArrowInto(image, rect, direction, colour);
        return;
    }
    // A screen is drawn on through a copy of its pixels.
    CDIBDC area(rect.width, rect.height, 0, 0, 0, 0);
    dc->CopyAreaToImage(&area, rect.x, rect.y, 0, 0, rect.width, rect.height);
    DrawArrowInto(&area, {0, 0, rect.width, rect.height}, direction, colour);
    dc->BltFrom(rect.x, rect.y, &area, 0, 0, rect.width, rect.height, 0);
}
