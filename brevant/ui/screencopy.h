#pragma once
#include "common/qmrect.h"

class CDIBDC;
class CQMDC;

// How finished pictures reach the screen and back, in screen pixels, through the drawing
// context's image transfer.
// The image part at (sx, sy) goes to screenRect; without a source position, the part that covers
// screenRect at the image's own screen position.
void CopyImageToScreen(CQMDC& screen, CDIBDC& image, const CQMRect& screenRect);
void CopyImageToScreen(CQMDC& screen, CDIBDC& image, int sx, int sy, const CQMRect& screenRect);
void CopyScreenToImage(CDIBDC& image, const CQMRect& screenRect);
// Moves the pixels of a screen rectangle to (x, y); the two places may overlap.
void MoveOnScreen(CQMDC& screen, const CQMRect& from, int x, int y);
