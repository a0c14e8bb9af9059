#pragma once
#include "brevant/core/qmrect.h"

class CDIBDC;
class CQMDC;

// How finished pictures reach the screen and back, in screen pixels: the part of the image that
// covers screenRect goes to the same place of the screen the context draws on (its attached
// surface, the display's primary surface, else the main window's pixels), or the reverse.
void CopyImageToScreen(CQMDC& screen, CDIBDC& image, const CQMRect& screenRect);
void CopyScreenToImage(CDIBDC& image, const CQMRect& screenRect);
