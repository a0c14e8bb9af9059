#pragma once
#include "drivers/pk7drv/pk7textwindow.h"

class CControlDef;

// One key of a source's keypad: its caption on a lit bar; a touch hands the key (4728) to the core.
class CPK7AudioKeypadItem : public CPK7TextWindow {
public:
    CPK7AudioKeypadItem(CPK7BaseWindow* owner, const CQMRect& rect, const CControlDef& def, int fontSize);

    void Draw(CPK7Stream& stream) override;
    bool OnPenDown(int x, int y) override;

private:
    int m_nControlID;
    int m_nStyle;
};
