#pragma once

#include "common/qmstring.h"

class CPK7BaseWindow;
class CPK7Window;
class CQMRect;

// What a control that opens a popup (a listen-mode list) asks for its window: the window to fill,
// titled, or null where there is no room for one.
class CPK7PopupContainer {
public:
    virtual ~CPK7PopupContainer() = default;
    virtual CPK7Window* ShowPopup(const CQMString&) { return nullptr; }

protected:
    // A plain window over the rectangle appended to the parent, its title over the right two
    // thirds of the page's bottom bar.
    static CPK7Window* AddPopupWindow(CPK7Window* parent, CPK7BaseWindow* page, const CQMRect& rect, const CQMString& title);
};
