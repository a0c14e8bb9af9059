#pragma once
#include <cstdint>
#include <memory>

#include "brevant/ui/qmwindow.h"
#include "common/messagesink.h"
#include "common/qmoblist.h"

class CDIBDC;
class CMainMenuTab;
class CMainTab;
class CMainWnd;
class CMenuPanel;
class CScrollPanel;
class CTabItem;
class CTabPrefetch;
class CTabSelectorPanel;
class CTabView;
class CWeatherIndicator;
class CWebTab;
struct CTabSlide;

// The panel's navigation bar and frame controller: it owns the main tabs in the controller's
// order, knows the current one, and owns the band across the top (the bar panel) that holds the
// shown page's bar items. It lies over the whole main window and draws nothing itself; what
// its children do not take falls through to the windows behind it.
class CTopBar : public CQMWindow, public CMessageSink {
public:
    CTopBar(CMainWnd* mainWnd, const CQMRect& rect);
    ~CTopBar() override;

    // Theme flags: the main tabs drop down as a strip under the bar; the strip as tall as the bar.
    static constexpr unsigned kThemeTabStrip = 0x400;
    static constexpr unsigned kThemeTallStrip = 0x1000;
    // Commands the bar takes itself.
    static constexpr int kCmdMainMenu = 9500;
    static constexpr int kCmdItemMenu = 9501;
    static constexpr int kCmdPreviousItem = 9502;
    static constexpr int kCmdNextItem = 9503;
    static constexpr int kCmdMenusClosed = 100000;
    // Directions of a slide.
    static constexpr int kForward = 2;
    static constexpr int kBackward = 3;
    // The bar's transitions during a slide (bits 0-1 of SelectTab's flags).
    static constexpr int kBarFlip = 1;
    static constexpr int kBarSlide = 2;
    // The edge that slides in beside a page with a tab view and one without.
    static constexpr int kSlideEdge = 128;
    // Taps while the slide has not yet come this far are dropped.
    static constexpr int kSlideTapGuard = 500;
    static constexpr int kTypeWeb = 5012;

    // (main window height / 4) x theme metric 31 / 100.
    static int Height();
    // What the strip of main tabs adds under the bar: the bar's height with the tall strip,
    // else a twentieth of the screen.
    static int StripExtraHeight();
    // Theme flag 0x400.
    static bool ThemeHasTabStrip();
    // How far the page is pushed down while the strip is down.
    int BarOffset() const;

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
    // The first tab of the type, else null; the web type always answers the bar's own web tab.
    CMainTab* FindTab(int type) const;
    // The web tab the bar holds outside the list, which the main window gives its start page.
    CWebTab* GetWebTab() const { return m_pWebTab.get(); }
    // The present weather that the pages' indicator views draw.
    CWeatherIndicator* GetIndicator() const { return m_pIndicator.get(); }
    // -1 for a tab not in the list.
    int IndexOfTab(const CMainTab* tab) const;
    CMainTab* GetCurrentTab() const { return m_pCurrentTab; }
    // The tab left gives up its pages; null is ignored.
    void SetCurrentTab(CMainTab* tab);
    // The drop-down strip of main tabs (topbarstrip.cpp): 0 removes it; otherwise it is made
    // when there is none, its first tab chosen, not yet shown.
    void ShowTabStrip(int on);
    CTabSelectorPanel* GetTabStrip() const { return m_pTabStrip; }
    // Empties the bar panel: its margins and every item.
    void ClearTabs();
    // The open menus go, without their closing transition, the popup with them.
    void CloseMenus();
    CMenuPanel* GetMainMenuPanel() const { return m_pMainMenuPanel; }
    CMenuPanel* GetItemMenuPanel() const { return m_pItemMenuPanel; }
    // Made over the tab list when the main menu first opens.
    CMainMenuTab* GetMainMenuTab() const { return m_pMainMenuTab.get(); }
    // The idle pass of what the bar shows: its panel (without the strip's auto-hide) or the strip.
    int IdleVisibleBar(int busy);

    // Shows item index of the tab of the type (-1: the tab's own page), sliding the page area
    // from the old page to the new one: forward, or backward to an earlier item or tab. Nothing
    // happens for a type that no tab has or for the item already shown. from gets idle passes
    // during the slide; bits 0-1 of flags choose the bar's transition.
    virtual void SelectTab(int tabType, int index, CQMWindow* from, int flags);
    // 0 shows the bar panel, 1 the strip of main tabs in its place; nothing when already so.
    virtual void SetBarMode(int mode);
    int GetBarMode() const { return m_nBarMode; }
    // Opens the item's page (the tab's own page without item) of the view's tab and makes that
    // tab current; 1.
    int OpenTabItem(CQMWindow* from, CQMWindow* view, CTabItem* item);
    CQMWindow* SendCommand(int id) override;
    // The strip hides itself once its delay has passed; then the children's idle pass.
    int OnIdle(int busy) override;
    // Leaving the web tab for Home; then every tab hears of it.
    void OnDeactivate() override;
    // The tabs hear of a refresh, not the bar's children.
    void Refresh() override;
    int GetAutoHideDelay() const { return m_nAutoHideDelay; }
    std::uint32_t GetAutoHideStart() const { return m_dwAutoHideStart; }
    // Whether the shown page lies over the tab's own: a page of no tab item, or the open item menu.
    virtual int HasOverlayPage() const;
    // The view (at its screen rectangle, in the picture given) opens its selected item's page,
    // zooming it out of the tile.
    virtual void ZoomToItemPage(const CQMRect& rect, CDIBDC* picture, CQMWindow* view);

    void Draw(CQMDC*) override {}

    // Frames of the navigation transitions (topbartransitions.cpp), progress 0..1000 per mille;
    // each answers 1 when it drew, 0 when the frame would repeat the last one. The bar's content
    // slides a quarter of its width while the old and new bar images cross-fade.
    int DrawBarSlide(CQMDC* screen, CDIBDC* oldBar, CDIBDC* newBar, int direction, int progress);
    // The bar turns over like a drum about its horizontal axis; without a context it draws on
    // the main window.
    int DrawBarFlip(CQMDC* screen, CDIBDC* oldBar, CDIBDC* newBar, int progress);
    // The bar's part of the main window's page slide, 128 steps, at x on the screen.
    int DrawPageSlideBar(CDIBDC* oldBar, CDIBDC* newBar, int progress, int direction, int x);
    // The bar rendered width wide and drawn into the context at (x, 0).
    void DrawBarInto(CQMDC* dc, int x, int width);

    // An image of the screen rectangle with what the main window's tree paints there now, under
    // any popup.
    static std::unique_ptr<CDIBDC> PaintedImage(CMainWnd* main, const CQMRect& rect);

private:
    // The tab view that the page shows, if any.
    static CTabView* ViewOf(CQMWindow* page);
    // The old tab gives up its pages and images and the new one becomes current.
    void HandOver(CMainTab* tab);
    // The new page's picture, with the shaded edge column beside it when the slide has one.
    static std::unique_ptr<CDIBDC> SlideInImage(CMainWnd* main, const CTabSlide& slide, int bandY, bool toView,
                                                int offset);
    // The slide on elapsed time, the pictures only copied.
    void RunSlide(const CTabSlide& slide, CQMWindow* from, int transition);
    // What OpenTabItem's transition needs of the screen before the page changes.
    struct ZoomPictures {
        int kind = 0;  // the tab view's
        CQMRect tile;  // the tapped tile (item window), screen coordinates
        CQMRect barRect;
        CQMRect leftRect;
        CQMRect rightRect;
        std::unique_ptr<CDIBDC> oldBar;
        std::unique_ptr<CDIBDC> left;  // the row beside the tile
        std::unique_ptr<CDIBDC> right;
        std::unique_ptr<CDIBDC> screen;  // the old page area
    };
    ZoomPictures TakeZoomPictures(CTabView* view);
    // The zoom out of a horizontal view's tile, and the transition out of a vertical view's item
    // window, to the page and bar now shown (topbarzoom.cpp).
    void RunZoom(const ZoomPictures& pictures);
    void RunVerticalTransition(const ZoomPictures& pictures);
    void ShowFinal(CDIBDC* page, CDIBDC* bar);
    void DeleteMenus();
    void StepAutoHide();
    // The strip in place of the bar panel (1) or the bar panel back (0), without animation.
    void ShowBarChild(int mode);
    // The strip's highlight on the tab's button.
    void SelectStripTab(const CMainTab* tab, int animate);
    CQMWindow* GetStripButtons() const;
    // 9500: the main menu panel; with the strip theme the strip drops (the item menu for a tab
    // of several items) (topbarmenus.cpp).
    void OpenMainMenu();
    // 9501: the current tab's item menu panel; with the strip theme the strip stays down meanwhile.
    void OpenItemMenu();

    CScrollPanel* m_pBarPanel;
    CTabSelectorPanel* m_pTabStrip = nullptr;  // a child while the bar mode is 1
    CQMWindow* m_pTabPanel;
    mutable CQMObList m_tabs;  // owned CMainTab
    std::unique_ptr<CWebTab> m_pWebTab;
    std::unique_ptr<CWeatherIndicator> m_pIndicator;
    CMainTab* m_pCurrentTab = nullptr;
    std::unique_ptr<CMainMenuTab> m_pMainMenuTab;
    CMenuPanel* m_pMainMenuPanel = nullptr;  // owned; the main window's popup while open
    CMenuPanel* m_pItemMenuPanel = nullptr;
    int m_nBarMode = 0;
    int m_nLastBarSlide = -1;  // the transitions' repeat guards
    int m_nLastFlip = 0;
    int m_nLastTransitionStep = -1;
    int m_nAutoHideDelay = 3000;
    std::uint32_t m_dwAutoHideStart = 0;
};
