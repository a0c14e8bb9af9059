#pragma once
#include "brevant/core/controldef.h"
#include "brevant/frame/maintab.h"

class CQMQuery;

// The first tab of the frame: its one page shows the controls that the installer laid out for
// the home screen (layout 9621), which the tab reads once, when the frame is built.
class CHomeTab : public CMainTab {
public:
    static constexpr int kLayoutTimeoutMs = 30000;

    // The query is the tab list's request for the layout, already on its way; null starts the
    // tab without definitions (and without its item).
    explicit CHomeTab(CQMQuery* query);

    const CControlDefList& GetDefinitions() const { return m_definitions; }

    // The home page stays for the tab's life.
    void ReleasePages(CPageWnd*) override {}
    CPageWnd* CreateItemPage(int index, int tileSized, CQMWindow* parent, CTabItem* item, const CQMRect& rect) override;

private:
    CControlDefList m_definitions;
};
