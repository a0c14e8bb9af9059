/*
 * Copies pixels between images and the screen by turning screen rectangles into each side's own
 * coordinates, subtracting a context's screen origin or an image's m_posX and m_posY. The overload
 * without a source position works that out and hands over to the other.
 */
#include "brevant/ui/screencopy.h"

#include "brevant/graphics/dibdc.h"

void CopyImageToScreen(CQMDC& screen, CDIBDC& image, int sx, int sy, const CQMRect& r) {
    const CQMPoint origin = screen.GetScreenOrigin();
    screen.BltFrom(r.x - origin.x, r.y - origin.y, &image, sx, sy, r.width, r.height, 0);
}

void CopyImageToScreen(CQMDC& screen, CDIBDC& image, const CQMRect& r) {
    // An image placed at screen x 100 and a rectangle at 130 give source column 30.
    CopyImageToScreen(screen, image, r.x - image.m_posX, r.y - image.m_posY, r);
}

void CopyScreenToImage(CDIBDC& image, const CQMRect& r) {
    CQMDC screen;
    screen.CopyAreaToImage(&image, r.x, r.y, r.x - image.m_posX, r.y - image.m_posY, r.width, r.height);
}

void MoveOnScreen(CQMDC& screen, const CQMRect& from, int x, int y) {
    if (CDIBDC* dib = screen.GetDIB()) {
        const CQMPoint origin = dib->GetScreenOrigin();
        // For a context that draws into an image, source and target are both in that image, so the
        // move stays off the screen.
        dib->BltFrom(x - origin.x, y - origin.y, dib, from.x - dib->m_posX, from.y - dib->m_posY, from.width,
                     from.height, 0);
        return;
    }
    const CQMPoint origin = screen.GetScreenOrigin();
    screen.CopyRectFrom(x - origin.x, y - origin.y, &screen, from.x - origin.x, from.y - origin.y, from.width,
                        from.height, nullptr);
}
