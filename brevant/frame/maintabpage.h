#pragma once
#include "brevant/ui/pagewnd.h"

class CGroupStrip;
class CMainTab;

// The page of a main tab: the tab's tiles through a tab view and, for a tab with named groups
// that asks for it, a group strip across the bottom; choosing a group slides its view in.
class CMainTabPage : public CPageWnd {
public:
    static constexpr int kCmdZoom = 9750;
    static constexpr int kTitleInset = 100;

    CMainTabPage(CQMWindow* parent, const CQMRect& rect, CMainTab* tab, int noZoom);
    ~CMainTabPage() override;

    // The old view slides out and a view of the group in: to the left for a later group, to the
    // right for an earlier one. The selected group or one the tab does not have changes nothing.
    void SelectGroup(int index);
    int GetSelectedGroup() const { return m_nSelectedGroup; }
    // 0 without a strip.
    int GetStripHeight() const;
    CGroupStrip* GetGroupStrip() const { return m_pStrip; }
    CMainTab* GetTab() const { return m_pTab; }

    CQMWindow* SendCommand(int id) override;
    CQMWindow* GetTabView() override;
    CQMRect AdjustRect(CQMWindow* header, const CQMRect& rect) override;

private:
    // The client rectangle above the strip.
    CQMRect ViewRect() const;
    // The tab's view over the rectangle, activated and added; null when the tab makes none.
    CPageWnd* MakeView(const CQMRect& rect, int groupIndex);

    int m_nSelectedGroup = 0;
    CMainTab* m_pTab;
    CGroupStrip* m_pStrip = nullptr;  // a child
    CPageWnd* m_pTabView = nullptr;   // a child
    int m_bNoZoom;
};
