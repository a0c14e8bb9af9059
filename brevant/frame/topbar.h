#pragma once
#include "brevant/ui/qmwindow.h"
#include "common/messagesink.h"
#include "common/qmoblist.h"

class CDIBDC;
class CMainTab;
class CMainWnd;
class CScrollPanel;
class CTabPrefetch;

// The panel's navigation bar and frame controller: it owns the main tabs in the controller's
// order, knows the current one, and owns the band across the top (the bar panel) that holds the
// shown page's bar items. It lies over the whole main window and draws nothing itself; what
// its children do not take falls through to the windows behind it.
class CTopBar : public CQMWindow, public CMessageSink {
public:
    CTopBar(CMainWnd* mainWnd, const CQMRect& rect);
    ~CTopBar() override;

    // (main window height / 4) x theme metric 31 / 100.
    static int Height();

    // The band of the shown page's bar items, a child of the bar; it stays usable while a popup
    // is open.
    CQMWindow* GetTabPanel() const { return m_pTabPanel; }
    CScrollPanel* GetBarPanel() const { return m_pBarPanel; }
    void SetTabPanel(CQMWindow* panel) { m_pTabPanel = panel; }

    // The tab of the entry's kind, handed the requests the entry sent; 1.
    int AddTab(CTabPrefetch* descriptor);
    // The Home tab only, without its layout: the frame without a tab list.
    void ResetTabs();
    void DeleteTabs();
    int GetTabCount() const { return m_tabs.GetCount(); }
    // Null outside 0..count-1.
    CMainTab* GetTabAt(int index) const;
    CMainTab* GetCurrentTab() const { return m_pCurrentTab; }
    // The tab left gives up its pages; null is ignored.
    void SetCurrentTab(CMainTab* tab);
    // 0 removes the drop-down strip of main tabs. The strip is made only by the main menu, which
    // the bar does not offer yet, so there is never one to remove.
    void ShowTabStrip(int) {}
    // Empties the bar panel: its margins and every item.
    void ClearTabs();

    // Navigation between the main tabs, as the tab selector and the tab pages ask for it. The
    // bar's tab strip and its zoom into an item's page are not built yet: the base makes the
    // tab of the type the current one and does nothing else.
    virtual void SelectTab(int tabType, int highlightIndex, CQMWindow* from, int flags);
    // 0 shows the bar's strip of main tabs.
    virtual void SetBarMode(int) {}
    // Whether a page is waiting to open over the current one.
    virtual int HasOverlayPage() const { return 0; }
    // The view (at its screen rectangle, in the picture given) zooms into its current item's page.
    virtual void ZoomToItemPage(const CQMRect&, CDIBDC*, CQMWindow*) {}

    void Draw(CQMDC*) override {}

private:
    CScrollPanel* m_pBarPanel;
    CQMWindow* m_pTabPanel;
    mutable CQMObList m_tabs;  // owned CMainTab
    CMainTab* m_pCurrentTab = nullptr;
};
