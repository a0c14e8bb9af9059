#pragma once
#include "common/qmrect.h"

class CQMDC;

// The shaded triangle of the main-menu button, pointing up (0), down (1), left (2) or right (3):
// rows growing more opaque downwards in theme colour 1 (15 for style 1), with light and dark edge
// lines for relief.
void DrawShadedArrow(CQMDC* dc, const CQMRect& rect, int direction, int style);
