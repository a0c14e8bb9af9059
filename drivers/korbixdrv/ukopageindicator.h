#pragma once
#include "drivers/korbixdrv/ukowindow.h"

// A column of marks, one for each page, the current one lit; it sits on the title bar.
class CUKOPageIndicator : public CUKOWindow {
public:
    CUKOPageIndicator(CUKOQM* keypad, const CQMRect& rect, int pageCount) : CUKOWindow(keypad, rect, true), m_nPageCount(pageCount) {}

    void Draw(CBroadcastMessageSet& set) override;
    void SetCurrent(int index, bool redraw);
    int Current() const { return m_nCurrent; }
    int PageCount() const { return m_nPageCount; }

private:
    int m_nPageCount;
    int m_nCurrent = 0;
};
