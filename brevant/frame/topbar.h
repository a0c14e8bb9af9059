#pragma once
#include "brevant/ui/qmwindow.h"

class CMainWnd;

// The panel's navigation bar across the top of the main window.
class CTopBar : public CQMWindow {
public:
    CTopBar(CMainWnd* mainWnd, const CQMRect& rect);

    // (main window height / 4) x theme metric 31 / 100.
    static int Height();
};
