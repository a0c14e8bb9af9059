#pragma once
#include <cstdint>

#include "common/qmstring.h"

// One screen queued for a player's front-panel display: two text lines at a brightness level
// (kind 0), or, on a graphic display, a label beside them (kind 1).
struct CDisplayItem {
    CDisplayItem(const CQMString& first, const CQMString& second, std::uint8_t brightness)
        : line1(first), line2(second), level(brightness) {}
    CDisplayItem(const CQMString& text, const CQMString& first, const CQMString& second, int width, int colours)
        : kind(1), label(text), line1(first), line2(second), columnWidth(width), colourMode(colours) {}

    int kind = 0;
    CQMString label;
    CQMString line1;
    CQMString line2;
    std::uint8_t level = 0;
    int columnWidth = 0;
    int colourMode = 0;
};
