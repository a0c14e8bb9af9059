#pragma once
#include "brevant/frame/maintab.h"

// The main tab of the web area: one item, the web page. The controller may name the page it
// opens; the page closes the browser program when the tab is left.
class CWebTab : public CMainTab {
public:
    static constexpr int kType = 5012;
    static constexpr int kMaxStartPage = 2048;
    // Start-page flags: bit 0x2 opens the page without the browser's navigation bar.
    static constexpr int kNoNavigation = 0x2;

    CWebTab();

    // One start page for the whole program, at most 2048 characters of the text.
    static void SetStartPage(int flags, const CQMString& text);
    static CQMString GetStartPage();
    static int GetStartFlags() { return s_nStartFlags; }

    CPageWnd* CreateItemPage(int index, int tileSized, CQMWindow* parent, CTabItem* item, const CQMRect& rect) override;
    void OnActivate(int on) override;

private:
    // The characters and their terminator.
    static inline char16_t s_startPage[kMaxStartPage + 1] = {};
    static inline int s_nStartFlags = 0;
};
