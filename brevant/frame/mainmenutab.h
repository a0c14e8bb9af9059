#pragma once
#include "brevant/frame/maintab.h"

// The tab of the main menu: one item per main tab, with the tab's name and its system icon, the
// names all in one font size that fits each of them.
class CMainMenuTab : public CMainTab {
public:
    // tabs: the main tabs, not owned.
    explicit CMainMenuTab(CQMObList& tabs);

    int GetLabelFontSize() const { return m_nLabelFontSize; }

    // The tile with the item's own icon inside it.
    int DrawItem(CTabView* view, CQMDC* dc, CTabItem* item, int flags) override;
    void DrawItemLabel(CQMDC* dc, CTabItem* item, const CQMRect& rect) override;

private:
    int m_nLabelFontSize = 0;
};
