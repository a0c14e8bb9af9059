#pragma once
#include "brevant/ui/tabstrippanel.h"
#include "common/qmoblist.h"

class CFadingTabStrip;
class CMainTab;

// The strip of the panel's main tabs: choosing one makes the top bar switch to it.
class CTabSelectorPanel : public CTabStripPanel {
public:
    static constexpr int kFirstCommand = 1000;
    static constexpr int kLastCommand = 1100;
    // The home tab of the main menu has no place in the strip.
    static constexpr int kSkippedType = 5012;

    // tabs: the main tabs, not owned; a negative index selects none.
    CTabSelectorPanel(CQMWindow* parent, const CQMRect& rect, CQMObList& tabs, int selectedIndex);
    ~CTabSelectorPanel() override;

    virtual CFadingTabStrip* CreateFadingStrip(const CQMRect& rect);
    CFadingTabStrip* GetFadingStrip() const { return m_pFadingStrip; }
    int GetSelectedIndex() const { return m_nSelectedIndex; }

    CQMWindow* SendCommand(int id) override;

private:
    CMainTab* TabAt(int position) const;

    CFadingTabStrip* m_pFadingStrip = nullptr;  // a child, also the panel's strip
    mutable CQMObList m_tabs;                   // CMainTab, not owned; the list walks without const
    int m_nSelectedIndex;
};
