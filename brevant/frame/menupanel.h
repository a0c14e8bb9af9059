#pragma once
#include <cstdint>
#include <memory>

#include "brevant/ui/popupwnd.h"

class CAnimationSet;
class CDIBDC;
class CMainTab;
class CMainTabPage;
class CMainWnd;
class CTabView;
class CTopBar;

// Where the menu opens out of the shown page: what the page keeps at its right or bottom edge
// (a side bar moves out of the way) and the control that asked for the menu, if any.
struct CMenuOrigin {
    int right = 0;
    int bottom = 0;
    std::unique_ptr<CQMRect> rect;

    // A plain page (or none) gives 0, 0 and no rectangle.
    static CMenuOrigin Of(CQMWindow* page);
};

// The main menu (one tile per main tab) or the current tab's item menu: a popup under the top
// bar that shows the tab through a tab page and its view. It opens out of the page that was
// shown, puts its title into the bar, and closes when a tile is picked (or a press hits no
// control, or an hour passes untouched) by letting the top bar zoom the picked item's page out
// of that tile; the top bar then deletes it.
class CMenuPanel : public CPopupWnd {
public:
    static constexpr int kCmdChosen = 9750;
    static constexpr int kOpen = 0;
    static constexpr int kCloseNow = 2;
    static constexpr std::uint32_t kIdleTimeoutMs = 3600000;
    static constexpr std::uint32_t kFadeMs = 250;
    static constexpr int kScrollBarFadeLevel = 25;

    // Runs the opening animation out of the screenshot of the old screen before it returns.
    CMenuPanel(CMainWnd* main, const CQMRect& rect, CTopBar* bar, CMainTab* tab, CDIBDC* screenshot,
               const CMenuOrigin& origin);
    ~CMenuPanel() override;

    CTabView* GetTabView() const;
    CMainTab* GetTab() const { return m_pTab; }
    int GetCloseState() const { return m_nCloseState; }
    int GetFirstItem() const { return m_nFirstItem; }
    std::uint32_t GetLastActivity() const { return m_dwLastActivity; }

    // The whole panel is its page.
    CQMRect GetClientRect() const override { return CQMWindow::GetClientRect(); }
    void Paint(CQMDC* dc, int erase) override;
    int OnPenDown(int x, int y, int keyState) override;
    int OnPenMove(int x, int y, int keyState) override;
    // A picked tile closes the panel at the next idle pass; no command goes further up.
    CQMWindow* SendCommand(int id) override;
    // The bar's idle pass first; then, once the time-out has passed, the closing.
    int OnIdle(int busy) override;
    // Closed by the main window: the same closing transition; closed by the top bar: none.
    bool PlayCloseEffect() override;
    // The top bar closes the panel itself, without the transition.
    void Dismiss() { m_bClosed = true; }
    void FadeInScrollBar();
    // The title in the bar: the main menu's text alone, an item menu's with the tab's icon (unless
    // the tabs drop down as a strip) right of the main-menu button put back.
    void BuildTitle();

private:
    // The page zooms out of the picked tile (OpenTabItem), which shows highlighted first.
    void RunCloseTransition();
    // The screenshot's page area shrinks into the selected tile while the page's parts beside it
    // slide in from the screen's edges and the bar comes down (menupanelopen.cpp).
    void RunHorizontalOpening(CDIBDC* screenshot, const CMenuOrigin& origin, const CQMRect& tile);
    // The page stretches out of the selected item window, the rest of it coming in from the sides.
    void RunVerticalOpening(CDIBDC* screenshot, const CQMRect& tile);
    // The new bar comes down over the old, which leaves as the kind asks.
    void AddBarBands(CAnimationSet& set, CDIBDC* screenshot, CDIBDC* band, bool fade);
    // The panel painted into a new image at its screen place, on theme colour 2.
    std::unique_ptr<CDIBDC> RenderPart(const CQMRect& screenRect);

    CMainTab* m_pTab;
    CMainTabPage* m_pPage = nullptr;  // a child
    CTopBar* m_pBar;
    int m_nCloseState = kOpen;
    std::uint32_t m_dwLastActivity;
    int m_nFirstItem = -1;
    bool m_bClosed = false;
};
