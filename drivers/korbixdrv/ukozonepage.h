#pragma once
#include "drivers/korbixdrv/ukoqmpage.h"

// A row of the page: inset by 1, its two end buttons each 4/3 of its height wide, between them
// its middle inset by 4.
struct ZoneRowParts {
    CQMRect left, right, middle;
};
inline ZoneRowParts SplitZoneRow(CQMRect row) {
    row.Inset(1, 1);
    const int end = row.height * 4 / 3;
    ZoneRowParts parts;
    parts.left = row.BreakOffLeft(end, 0);
    parts.right = row.BreakOffRight(end, 0);
    parts.middle = row.Inset(4, 4);
    return parts;
}

// The keypad's zone settings: a Bass and a Treble slider and, for the makers' own zone
// controllers and the audio matrix, a "WHM" and a "DND" switch.
class CUKOZonePage : public CUKOQMPage {
public:
    explicit CUKOZonePage(CUKOQM& keypad);

    void AddSlider(const CQMRect& rect, const CQMString& caption, int attribute);
    void AddToggle(const CQMRect& rect, const CQMString& caption, int attribute);
};
