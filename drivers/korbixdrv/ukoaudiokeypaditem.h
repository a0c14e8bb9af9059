#pragma once
#include "drivers/korbixdrv/ukotextwindow.h"

class CControlDef;

// One key of a source's keypad: its caption, on a lit box when the source highlights it; a
// touch hands the key (4728) to the core.
class CUKOAudioKeypadItem : public CUKOTextWindow {
public:
    CUKOAudioKeypadItem(CUKOQM* keypad, const CQMRect& rect, const CControlDef& def);

    void Draw(CBroadcastMessageSet& set) override;
    bool OnPenDown(int x, int y) override;
    bool IsHighlighted() const { return m_bHighlighted; }

private:
    int m_nControlID;
    int m_nStyle;
    bool m_bHighlighted;
};
