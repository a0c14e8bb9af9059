#pragma once
#include <vector>

#include "drivers/pk7drv/pk7listwnd.h"

class CPK7AudioIntWindow;

// The pages of a source's window by name, one row each: the keys move through them, a touch
// shows one.
class CPageListWnd : public CPK7ListWnd {
public:
    CPageListWnd(CPK7BaseWindow* page, const CQMRect& rect, CPK7AudioIntWindow* owner, const std::vector<CQMString>& names, int selected);

    bool OnKeyDown(int code) override;
    // Shows the page; this list goes with the window's old content.
    void Select(int index) override;

private:
    void DrawBelowTopBar();

    CPK7AudioIntWindow* m_pOwnerWindow;
};
