#pragma once
#include "brevant/ui/qmwindow.h"

class CMainWnd;

// The panel's navigation bar across the top of the main window.
class CTopBar : public CQMWindow {
public:
    CTopBar(CMainWnd* mainWnd, const CQMRect& rect);

    // (main window height / 4) x theme metric 31 / 100.
    static int Height();

    // The scrolling strip of main-tab buttons, a descendant of the bar; it stays usable while a
    // popup is open.
    CQMWindow* GetTabPanel() const { return m_pTabPanel; }
    void SetTabPanel(CQMWindow* panel) { m_pTabPanel = panel; }

private:
    CQMWindow* m_pTabPanel = nullptr;
};
