#pragma once
#include "drivers/korbixdrv/ukowindow.h"

// A bar behind a page's title or a control, lit or not, in the look of the keypad's screen class.
class CUKOHighlightWindow : public CUKOWindow {
public:
    CUKOHighlightWindow(CUKOQM* keypad, const CQMRect& rect, bool lit) : CUKOWindow(keypad, rect), m_bLit(lit) {}

    void Draw(CBroadcastMessageSet& set) override;
    void SetLit(bool lit) { m_bLit = lit; }
    bool IsLit() const { return m_bLit; }

private:
    bool m_bLit;
};
