#pragma once
#include "brevant/ui/qmwindow.h"

// A one-pixel divider in a colour: a vertical line when narrower than 2, a horizontal line
// when lower than 2, otherwise a frame.
class CLineWnd : public CQMWindow {
public:
    CLineWnd(CQMWindow* parent, const CQMRect& rect, COLORREF colour);
    void Draw(CQMDC* dc) override;

private:
    COLORREF m_lineColor;
};
