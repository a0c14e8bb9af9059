#pragma once
#include "common/qmtypes.h"

// What drawing reads of the panel's look, so that graphics needs nothing of the theme: the theme
// fills it from its metrics and colours (numbers below) whenever one of them changes.
struct CDrawMetrics {
    // Metrics 12-15: the soft drop shadow's blur, strength, end percent and second strength, which
    // the curved light reads as its band height, start brightness, end percent and glow.
    int shadowBlur = 0;
    int shadowStrength = 0;
    int shadowPercent = 0;
    int shadowSecondStrength = 0;
    // Metrics 21 and 22: how far a highlighted strip's top and bottom move toward the highlight, of 256.
    int highlightTop = 0;
    int highlightBottom = 0;
    // Metric 27: bit 0x2000 (0x4000) gives strips of kind 1 (2) three colours.
    int rampFlags = 0;
    COLORREF faceColour = 0;       // colour 15
    COLORREF highlightColour = 0;  // colour 17
    COLORREF rimColour = 0;        // colour 41
    // Top, middle and bottom of strips of kind 1 (colours 30, 81, 31) and kind 2 (33, 82, 34).
    COLORREF stripColours[2][3] = {};
};

// The theme's, while it exists.
extern const CDrawMetrics* g_pDrawMetrics;
