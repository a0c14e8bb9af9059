#pragma once
#include "common/qmrect.h"

class CDIBDC;
class CQMDC;

// One frame of the slide between two pages of the top bar's navigation: the pictures are made
// once and only copied per frame, the window tree is not painted.
struct CTabSlide {
    static constexpr int kForward = 2;

    // Draws position p (0 .. width + edge) into the screen context.
    void DrawFrame(CQMDC* screen, int p) const;
    // The whole distance of the slide.
    int Distance() const { return area.width + edge; }

    CQMRect area;  // the page area on the screen
    int edge = 0;  // the column beside the new page
    int direction = kForward;
    int floorShift = 0;  // old floor - new floor: the tiles' floor lines meet
    int oldTop = 0;      // screen y of the old picture's top
    int newTop = 0;
    int barHeight = 0;
    CDIBDC* oldPage = nullptr;
    CDIBDC* newPage = nullptr;
    CDIBDC* oldBar = nullptr;
    CDIBDC* newBar = nullptr;
};
