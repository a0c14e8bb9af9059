#pragma once
#include "drivers/pk7drv/pk7highlightwindow.h"

// A framed area of a layout: a dark red lit bar with pink edges, drawn as a plain window (itself,
// then its children) without the bar's gloss.
class CPK7RegionWnd : public CPK7HighlightWindow {
public:
    CPK7RegionWnd(CPK7BaseWindow* owner, const CQMRect& rect) : CPK7HighlightWindow(owner, rect, true, 0) {
        SetLitColor(0x1E0000);
        SetEdgeColors(0x32FF9696, 0x1EFF9696);
    }

    void Paint(CPK7Stream& stream) override { CPK7Window::Paint(stream); }
};
