#pragma once
#include "brevant/ui/qmwindow.h"

// The base of popup windows: while one is open it decides which other windows may take input.
class CPopupWnd : public CQMWindow {
public:
    using CQMWindow::CQMWindow;

    // Non-zero when the open popup keeps that window from reacting; the base blocks everything.
    virtual int BlocksWindow(CQMWindow*) { return 1; }
};
