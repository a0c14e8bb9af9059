// The menus on an 800 x 480 panel over the fake controller: they open out of the shown page,
// title the bar, and close through the top bar's zoom out of the picked tile.
#include "brevant/frame/menupanel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "brevant/frame/maintabpage.h"
#include "brevant/frame/mainmenutab.h"
#include "brevant/frame/menubutton.h"
#include "brevant/frame/tabitem.h"
#include "brevant/frame/tabviewhz.h"
#include "brevant/frame/tabviewvt.h"
#include "brevant/ui/iconview.h"
#include "brevant/ui/scrollpanel.h"
#include "brevant/ui/textlabel.h"
#include "tests/support/pagefixture.h"
#include "tests/support/themerecord.h"

namespace {

using pagetest::ColourPage;
using pagetest::PageColour;
using pagetest::TestTab;

using pagetest::kLighting;
using pagetest::kSecurity;

// What the bar panel holds while a menu is open.
struct BarItems {
    std::vector<CMenuButton*> buttons;
    std::vector<CIconView*> icons;
    std::vector<CTextLabel*> labels;
};

class MenuPanelTest : public pagetest::PageTest {
protected:
    void Select(int type, int index) { Animated([&] { bar->SelectTab(type, index, nullptr, 0); }); }
    ColourPage* Shown() const { return dynamic_cast<ColourPage*>(wnd->GetCurrentPage()); }
    CMenuPanel* Open(int command) {
        Animated([&] { bar->SendCommand(command); });
        return command == CTopBar::kCmdMainMenu ? bar->GetMainMenuPanel() : bar->GetItemMenuPanel();
    }
    // The closing idle pass, which ends the panel.
    void CloseInIdle(CMenuPanel* panel, const std::function<void()>& look = nullptr) {
        Animated([&] { EXPECT_EQ(panel->OnIdle(0), -1); }, 25, look);
    }
    // Idle passes until the fades and slides after the opening are over.
    void Settle(CMenuPanel* panel) {
        for (int i = 0; i < 60; ++i) {
            clock.Advance(20);
            panel->OnIdle(0);
        }
    }
    void Repaint() {
        wnd->InvalidateRect({0, 0, 800, 480}, 0);
        clock.Advance(20);
        wnd->UpdateScreen();
    }
    BarItems Items() const {
        BarItems items;
        for (CQMWindow* w = bar->GetBarPanel()->GetFirstChild(); w; w = w->GetNextSibling()) {
            if (auto* b = dynamic_cast<CMenuButton*>(w)) items.buttons.push_back(b);
            if (auto* i = dynamic_cast<CIconView*>(w)) items.icons.push_back(i);
            if (auto* l = dynamic_cast<CTextLabel*>(w)) items.labels.push_back(l);
        }
        return items;
    }
    // The tile of the view's position on the screen.
    static CQMRect TileOnScreen(CTabView* view, int position) {
        CQMRect tile = view->GetItemRect(position);
        tile.height = view->GetTileHeight();
        tile.Translate(view->ToScreenX(0), view->ToScreenY(0));
        return tile;
    }
    void Tap(int x, int y) {
        wnd->OnPenInput(platform::kWmPenDown, x, y, 1);
        clock.Advance(20);
        wnd->OnPenInput(platform::kWmPenUp, x, y, 0);
    }
    std::uint16_t Colour565(int type, int index) const { return ToRGB565(PageColour(type, index)); }
};

// 9500 opens the main menu over the tab list, the current tab's tile selected: the old page
// shrinks into that tile while the menu's page comes in around it; the bar shows the title alone.
TEST_F(MenuPanelTest, TheMainMenuOpensOutOfThePageIntoTheCurrentTabsTile) {
    MakeThreeTabWnd();
    Select(kSecurity, 1);
    ColourPage* old = Shown();
    const std::uint16_t oldColour = Colour565(kSecurity, 1);
    std::vector<std::vector<std::uint16_t>> frames;
    CMenuPanel* panel = nullptr;
    Animated([&] { bar->SendCommand(CTopBar::kCmdMainMenu); }, 25, [&] {
        std::vector<std::uint16_t> screen;
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 800; ++x) screen.push_back(ScreenAt(x, y));
        frames.push_back(std::move(screen));
    });
    panel = bar->GetMainMenuPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(wnd->GetPopupContent(), panel);
    EXPECT_EQ(panel->GetScreenRect(), wnd->GetPageRect());
    ASSERT_NE(bar->GetMainMenuTab(), nullptr);
    EXPECT_EQ(panel->GetTab(), bar->GetMainMenuTab());
    EXPECT_EQ(panel->GetTab()->GetItemCount(), 3);
    EXPECT_EQ(panel->GetFirstItem(), 1);
    auto* view = dynamic_cast<CTabViewHz*>(panel->GetTabView());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetSelected(), 1);
    EXPECT_FALSE(old->IsShown());

    const CQMRect tile = view->GetSelectedTileRect();
    const std::size_t centre = static_cast<std::size_t>((tile.y + tile.height / 2) * 800 + tile.x + tile.width / 2);
    const std::size_t corner = static_cast<std::size_t>(470 * 800 + 790);
    EXPECT_TRUE(std::any_of(frames.begin(), frames.end(), [&](const auto& f) {
        return f[centre] == oldColour && f[corner] != oldColour;
    })) << "the old page shrinks towards the tile";

    const BarItems items = Items();
    EXPECT_TRUE(items.buttons.empty()) << "no main-menu button in the main menu";
    EXPECT_TRUE(items.icons.empty());
    ASSERT_EQ(items.labels.size(), 1u);
    EXPECT_TRUE(items.labels[0]->GetText() == CQMString("Main Menu"));
    const CQMRect title = items.labels[0]->GetScreenRect();
    EXPECT_LE(std::abs(title.x + title.width / 2 - 400), 1) << "centred";

    // The selection and the scroll bar fade to their resting levels.
    EXPECT_EQ(view->GetSelectionLevel(), 100);
    Settle(panel);
    EXPECT_EQ(view->GetSelectionLevel(), 0);
    EXPECT_EQ(view->GetScrollBarLevel(), CTheme::CurrentMetric(29));
    EXPECT_EQ(bar->GetMainMenuPanel(), panel) << "untouched, it stays";
    Repaint();
    ExpectScreenShowsTree("mainmenu_open");
}

// A tapped tile closes the menu at the next idle pass, highlighted at full level first; the
// chosen tab's highlighted item zooms out of it and the panel is gone.
TEST_F(MenuPanelTest, ATappedTileClosesTheMenuThroughTheZoom) {
    MakeThreeTabWnd();
    Select(kSecurity, 1);
    TestTab* lighting = Tab(kLighting);
    lighting->SetFlags(CMainTab::kHighlightCurrent);
    lighting->GetItem(1)->SetKey(3);
    lighting->SetCurrentKey(3);
    CMenuPanel* panel = Open(CTopBar::kCmdMainMenu);
    ASSERT_NE(panel, nullptr);
    auto* view = dynamic_cast<CTabViewHz*>(panel->GetTabView());
    ASSERT_NE(view, nullptr);
    Settle(panel);
    ASSERT_EQ(view->GetSelectionLevel(), 0);
    const CQMRect tile = TileOnScreen(view, 2);
    Tap(tile.x + tile.width / 2, tile.y + tile.height / 2);
    EXPECT_EQ(panel->GetCloseState(), CMenuPanel::kCloseNow);
    EXPECT_EQ(bar->GetMainMenuPanel(), panel) << "closed by the next idle pass";
    // While the zoom runs the panel is still the popup, its tile at full level.
    int levelSeen = 0;
    CloseInIdle(panel, [&] {
        if (wnd->GetPopupContent() == panel) levelSeen = std::max(levelSeen, view->GetSelectionLevel());
    });
    EXPECT_EQ(levelSeen, 100);
    EXPECT_EQ(bar->GetMainMenuPanel(), nullptr);
    EXPECT_EQ(wnd->GetPopupContent(), nullptr);
    EXPECT_EQ(bar->GetCurrentTab(), lighting);
    ASSERT_NE(Shown(), nullptr);
    EXPECT_EQ(Shown()->GetColour(), PageColour(kLighting, 1));
    ExpectScreenShowsTree("mainmenu_zoomed");
}

// 9501 opens the current tab's items: the main-menu button goes back at the bar's left and the
// tab's icon stands left of the title, unless the tabs drop down as a strip.
class ItemMenuTitle : public MenuPanelTest, public testing::WithParamInterface<bool> {};

TEST_P(ItemMenuTitle, HasTheMenuButtonAndTheTabsIconUnlessTheTabsDropAsAStrip) {
    const bool strip = GetParam();
    if (strip) qmtest::SetThemeFlags(theme, CTopBar::kThemeTabStrip);
    MakeThreeTabWnd();
    Select(kSecurity, 1);
    CMenuPanel* panel = Open(CTopBar::kCmdItemMenu);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetTab(), Tab(kSecurity));
    const BarItems items = Items();
    ASSERT_EQ(items.buttons.size(), 1u);
    EXPECT_EQ(items.buttons[0]->GetCommandId(), CTopBar::kCmdMainMenu);
    EXPECT_EQ(items.buttons[0]->GetLeft(), 2);
    ASSERT_EQ(items.icons.size(), strip ? 0u : 1u);
    ASSERT_EQ(items.labels.size(), 1u);
    EXPECT_TRUE(items.labels[0]->GetText() == Tab(kSecurity)->GetAllItemsName());
    if (!strip) {
        EXPECT_LT(items.icons[0]->GetLeft(), items.labels[0]->GetLeft());
    }
}

INSTANTIATE_TEST_SUITE_P(Themes, ItemMenuTitle, testing::Bool());

// Opening one menu closes the other, without its closing transition: the page stays as it was.
TEST_F(MenuPanelTest, OpeningOneMenuClosesTheOther) {
    MakeThreeTabWnd();
    Select(kSecurity, 1);
    ColourPage* page = Shown();
    ASSERT_NE(Open(CTopBar::kCmdItemMenu), nullptr);
    CMenuPanel* main = Open(CTopBar::kCmdMainMenu);
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(bar->GetItemMenuPanel(), nullptr);
    EXPECT_EQ(wnd->GetPopupContent(), main);
    CMenuPanel* items = Open(CTopBar::kCmdItemMenu);
    ASSERT_NE(items, nullptr);
    EXPECT_EQ(bar->GetMainMenuPanel(), nullptr);
    EXPECT_EQ(wnd->GetPopupContent(), items);
    EXPECT_EQ(Shown(), page);
    EXPECT_EQ(bar->GetCurrentTab(), Tab(kSecurity));
}

// Untouched, a menu closes after an hour through the same transition; a view in page mode keeps
// it open.
TEST_F(MenuPanelTest, AnUntouchedMenuClosesAfterAnHourUnlessItsViewIsInPageMode) {
    MakeThreeTabWnd();
    Tab(kSecurity)->withRow = true;
    Select(kSecurity, 1);
    CMenuPanel* panel = Open(CTopBar::kCmdItemMenu);
    ASSERT_NE(panel, nullptr);
    // Settled first: a view that slides holds the time-out.
    Settle(panel);
    ASSERT_FALSE(panel->GetTabView()->IsSliding());
    clock.SetTick(panel->GetLastActivity() + CMenuPanel::kIdleTimeoutMs - 1);
    EXPECT_NE(panel->OnIdle(0), -1);
    panel->GetTabView()->SetPageMode(1);
    clock.Advance(1);
    EXPECT_NE(panel->OnIdle(0), -1);
    EXPECT_EQ(bar->GetItemMenuPanel(), panel);
    EXPECT_EQ(panel->GetLastActivity(), platform::TickCount()) << "page mode counts as activity";
    panel->GetTabView()->SetPageMode(0);
    clock.Advance(CMenuPanel::kIdleTimeoutMs - 1);
    EXPECT_NE(panel->OnIdle(0), -1);
    clock.Advance(1);
    CloseInIdle(panel);
    EXPECT_EQ(bar->GetItemMenuPanel(), nullptr);
    ASSERT_NE(Shown(), nullptr);
    EXPECT_EQ(Shown()->GetColour(), PageColour(kSecurity, 1)) << "the selected item, the page shown";
    EXPECT_TRUE(Shown()->IsShown());
    ExpectScreenShowsTree("itemmenu_timedout");
}

// Over a tab without items the menu opens out of the screen's centre; a press outside the panel
// is not its own, a press on no control closes it, and the tab's page comes back.
TEST_F(MenuPanelTest, AMenuOverATabWithoutItemsOpensAndClosesCleanly) {
    UseTestTab(1, 0);
    MakePageWnd({{0, "Home"}, {1, "Security"}});
    Tab(kSecurity)->withView = true;
    Select(kSecurity, 0);
    auto* page = dynamic_cast<CMainTabPage*>(wnd->GetCurrentPage());
    ASSERT_NE(page, nullptr);
    CMenuPanel* panel = Open(CTopBar::kCmdItemMenu);
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->GetTabView(), nullptr);
    EXPECT_EQ(panel->GetTabView()->GetSelectedTileRect(), CQMRect(399, 239, 2, 2));
    EXPECT_EQ(panel->OnPenDown(400, 10, 1), 0) << "in the bar";
    EXPECT_EQ(panel->GetCloseState(), CMenuPanel::kOpen);
    EXPECT_EQ(panel->OnPenDown(400, 300, 1), 0);
    EXPECT_EQ(panel->GetCloseState(), CMenuPanel::kCloseNow);
    CloseInIdle(panel);
    EXPECT_EQ(bar->GetItemMenuPanel(), nullptr);
    EXPECT_EQ(wnd->GetCurrentPage(), page);
    EXPECT_TRUE(page->IsShown());
    EXPECT_FALSE(Items().buttons.empty()) << "the page's bar again";
    Repaint();
    ExpectScreenShowsTree("emptymenu_closed");
}

// Over a tab with the vertical flag the page stretches out of the selected item window; a
// pressed item window closes it into that item's page.
TEST_F(MenuPanelTest, AVerticalItemMenuOpensOutOfTheItemWindowAndClosesIntoThePicked) {
    MakeThreeTabWnd();
    Tab(kSecurity)->SetFlags(CMainTab::kVerticalView);
    Tab(kSecurity)->withRow = true;
    Select(kSecurity, 1);
    const std::uint16_t oldColour = Colour565(kSecurity, 1);
    bool stretching = false;
    Animated([&] { bar->SendCommand(CTopBar::kCmdItemMenu); }, 25, [&] {
        // The old page's look fills part of the page area, no longer all of it.
        stretching |= ScreenAt(400, 270) == oldColour && ScreenAt(5, 475) != oldColour;
    });
    CMenuPanel* panel = bar->GetItemMenuPanel();
    ASSERT_NE(panel, nullptr);
    auto* column = dynamic_cast<CTabViewVt*>(panel->GetTabView());
    ASSERT_NE(column, nullptr);
    EXPECT_TRUE(stretching);
    EXPECT_EQ(column->GetSelected(), 1);
    column->OnItemWindowPressed(column->GetItemWindow(2));
    EXPECT_EQ(panel->GetCloseState(), CMenuPanel::kCloseNow);
    CloseInIdle(panel);
    EXPECT_EQ(bar->GetItemMenuPanel(), nullptr);
    ASSERT_NE(Shown(), nullptr);
    EXPECT_EQ(Shown()->GetColour(), PageColour(kSecurity, 2));
    ExpectScreenShowsTree("verticalmenu_closed");
}

}  // namespace
