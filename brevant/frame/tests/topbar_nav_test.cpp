#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

#include "brevant/frame/maintab.h"
#include "brevant/frame/maintabpage.h"
#include "brevant/frame/tabitem.h"
#include "brevant/frame/tabviewhz.h"
#include "brevant/frame/tabviewvt.h"
#include "brevant/frame/topbar.h"
#include "brevant/frame/webpage.h"
#include "platform/programwindow.h"
#include "tests/support/pagefixture.h"

namespace {

using pagetest::ColourPage;
using pagetest::PageColour;
using pagetest::PageTest;
using pagetest::TestTab;

using pagetest::kLighting;
using pagetest::kSecurity;
// A row well inside the page area of an 800 x 480 panel (bar of 60 with metric 31 = 50).
constexpr int kPageY = 300;

class TopBarNavTest : public PageTest {
protected:
    void SetUp() override {
        PageTest::SetUp();
        MakeThreeTabWnd();
    }
    void Select(int type, int index, CQMWindow* from = nullptr) {
        Animated([&] { bar->SelectTab(type, index, from, 0); });
    }
    ColourPage* Shown() const { return dynamic_cast<ColourPage*>(wnd->GetCurrentPage()); }
};

TEST_F(TopBarNavTest, TheTabsComeInReplyOrderAndFindTabGoesByType) {
    ASSERT_EQ(bar->GetTabCount(), 3);
    EXPECT_EQ(bar->GetTabAt(0)->GetType(), 5000);
    EXPECT_NE(Tab(kSecurity), nullptr);
    EXPECT_EQ(bar->IndexOfTab(Tab(kSecurity)), 1);
    EXPECT_EQ(bar->IndexOfTab(Tab(kLighting)), 2);
    EXPECT_EQ(bar->FindTab(5006), nullptr);
    EXPECT_EQ(bar->IndexOfTab(nullptr), -1);
}

TEST_F(TopBarNavTest, SelectingAnItemSlidesItsPageInAndMakesTheTabCurrent) {
    Select(kSecurity, 1);
    EXPECT_EQ(bar->GetCurrentTab(), Tab(kSecurity));
    EXPECT_EQ(Tab(kSecurity)->GetCurrentItemIndex(), 1);
    ASSERT_NE(Shown(), nullptr);
    EXPECT_EQ(Shown()->GetColour(), PageColour(kSecurity, 1));
    EXPECT_EQ(Shown()->GetScreenRect(), wnd->GetPageRect());
    EXPECT_EQ(Tab(kSecurity)->activations, std::vector<int>{1});
    ExpectArea("slide_end", wnd->GetPageRect(), PageColour(kSecurity, 1));
    // What the slide left is what the tree paints.
    PaintScreen();
    ExpectArea("slide_repaint", wnd->GetPageRect(), PageColour(kSecurity, 1));
}

TEST_F(TopBarNavTest, TheIndexIsClampedToTheItems) {
    Select(kSecurity, 7);
    EXPECT_EQ(Tab(kSecurity)->GetCurrentItemIndex(), 2);
    EXPECT_EQ(Shown()->GetColour(), PageColour(kSecurity, 2));
    Select(kSecurity, -5);
    EXPECT_NE(dynamic_cast<CMainTabPage*>(wnd->GetCurrentPage()), nullptr) << "below -1 is the tab's own page";
}

TEST_F(TopBarNavTest, MinusOneShowsTheTabsOwnPageAndStoresItsDefaultItem) {
    TestTab* tab = Tab(kSecurity);
    tab->GetItem(2)->SetKey(7);
    tab->SetCurrentKey(7);
    Select(kSecurity, -1);
    auto* page = dynamic_cast<CMainTabPage*>(wnd->GetCurrentPage());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetTab(), tab);
    EXPECT_EQ(tab->GetCurrentItemIndex(), 2);
    EXPECT_EQ(tab->GetPage(-1, 0), page);
}

TEST_F(TopBarNavTest, TheCurrentItemAgainChangesNothing) {
    Select(kSecurity, 1);
    wnd->UpdateScreen();
    ColourPage* page = Shown();
    const int draws = page->draws;
    const int made = Tab(kSecurity)->made;
    bar->SelectTab(kSecurity, 1, nullptr, 0);
    EXPECT_EQ(Shown(), page);
    EXPECT_EQ(Tab(kSecurity)->made, made);
    wnd->UpdateScreen();
    EXPECT_EQ(page->draws, draws) << "nothing was invalidated";
    ExpectArea("unchanged", wnd->GetPageRect(), PageColour(kSecurity, 1));
}

TEST_F(TopBarNavTest, TheOldTabsPagesGoBeforeTheNewOneIsMade) {
    Select(kSecurity, 0);
    Select(kSecurity, 1);
    EXPECT_EQ(Tab(kSecurity)->GetItem(0)->GetPage(), nullptr) << "the item left gave up its page";
    EXPECT_EQ(Tab(kSecurity)->liveWhenMade.back(), 0);
    Select(kLighting, 0);
    EXPECT_EQ(Tab(kLighting)->liveWhenMade, std::vector<int>{0}) << "one tab's pages live at a time";
    EXPECT_TRUE(Tab(kSecurity)->NoItemHasPage());
    EXPECT_EQ(Tab(kSecurity)->activations, (std::vector<int>{1, 0}));
    EXPECT_EQ(Shown()->GetColour(), PageColour(kLighting, 0));
    EXPECT_EQ(ColourPage::live, 1);
}

TEST_F(TopBarNavTest, ATypeNoTabHasDoesNothing) {
    Select(kSecurity, 1);
    ColourPage* page = Shown();
    bar->SelectTab(5009, 0, nullptr, 0);
    EXPECT_EQ(Shown(), page);
    EXPECT_EQ(bar->GetCurrentTab(), Tab(kSecurity));
}

TEST_F(TopBarNavTest, ATabWithoutAPageLeavesThePageAreaEmptyUntilTheNextNavigation) {
    Tab(kLighting)->failPages = true;
    Select(kLighting, 0);
    EXPECT_EQ(wnd->GetCurrentPage(), nullptr);
    EXPECT_EQ(bar->GetCurrentTab(), Tab(kLighting));
    Select(kSecurity, 2);
    ASSERT_NE(Shown(), nullptr);
    EXPECT_EQ(Shown()->GetColour(), PageColour(kSecurity, 2));
}

// The source window's idle pass sees each frame: the new page comes in from the right going
// forward and from the left going backward.
TEST_F(TopBarNavTest, TheSlideGoesBackwardToAnEarlierItemOrTab) {
    Select(kSecurity, 2);
    hosttest::Log log;
    hosttest::Probe from(wnd, {0, 0, 1, 1}, hosttest::kRed, log, "from");
    struct Seen {
        bool newOnLeft = false;
        bool newOnRight = false;
    } seen;
    std::uint16_t arriving = 0;
    from.onIdle = [&] {
        const std::uint16_t left = ScreenAt(2, kPageY);
        const std::uint16_t right = ScreenAt(797, kPageY);
        if (left == arriving && right != arriving) seen.newOnLeft = true;
        if (right == arriving && left != arriving) seen.newOnRight = true;
    };
    arriving = ToRGB565(PageColour(kSecurity, 0));
    Select(kSecurity, 0, &from);
    EXPECT_TRUE(seen.newOnLeft);
    EXPECT_FALSE(seen.newOnRight);
    seen = {};
    arriving = ToRGB565(PageColour(kLighting, 1));
    Select(kLighting, 1, &from);
    EXPECT_TRUE(seen.newOnRight) << "a later tab comes from the right";
    EXPECT_FALSE(seen.newOnLeft);
    seen = {};
    arriving = ToRGB565(PageColour(kSecurity, 1));
    Select(kSecurity, 1, &from);
    EXPECT_TRUE(seen.newOnLeft) << "an earlier tab comes from the left";
    EXPECT_FALSE(seen.newOnRight);
}

// Each frame's idle pass taps the screen, the tap marked with how far the new page had come;
// taps waiting while the slide moves within its first 500 pixels are dropped, later ones stay.
TEST_F(TopBarNavTest, TapsDuringTheSlidesFirstFiveHundredPixelsAreDropped) {
    hosttest::Log log;
    hosttest::Probe from(wnd, {0, 0, 1, 1}, hosttest::kRed, log, "from");
    const std::uint16_t arriving = ToRGB565(PageColour(kSecurity, 1));
    std::set<int> tapped;
    from.onIdle = [&] {
        int x = 0;
        while (x < 800 && ScreenAt(x, kPageY) != arriving) ++x;
        const int p = 800 - x;
        tapped.insert(p);
        platform::PostWindowMessage(wnd->GetHandle(), platform::kWmPenDown, 1, platform::PackPoint(p, 0));
        platform::PostWindowMessage(wnd->GetHandle(), platform::kWmPenUp, 0, platform::PackPoint(p, 0));
    };
    Select(kSecurity, 1, &from);
    std::set<int> downs, ups;
    platform::WindowMessage m;
    while (platform::PeekWindowMessage(m))
        (m.message == platform::kWmPenDown ? downs : ups).insert(platform::PointX(m.lParam));
    EXPECT_EQ(ups, tapped) << "other messages stay";
    const auto early = std::count_if(tapped.begin(), tapped.end(), [](int p) { return p < CTopBar::kSlideTapGuard; });
    ASSERT_GE(early, 2) << "the slide was seen early on";
    for (int p : tapped) {
        if (p < CTopBar::kSlideTapGuard) continue;
        EXPECT_TRUE(downs.count(p)) << p;
    }
    // Only a tap of the last frame before the mark can have waited until the slide passed it.
    EXPECT_LE(std::count_if(downs.begin(), downs.end(), [](int p) { return p < CTopBar::kSlideTapGuard; }), 1);
}

TEST_F(TopBarNavTest, TheArrowCommandsStepTheCurrentItem) {
    Select(kSecurity, 1);
    Animated([&] { bar->SendCommand(CTopBar::kCmdNextItem); });
    EXPECT_EQ(Tab(kSecurity)->GetCurrentItemIndex(), 2);
    Animated([&] { bar->SendCommand(CTopBar::kCmdPreviousItem); });
    EXPECT_EQ(Tab(kSecurity)->GetCurrentItemIndex(), 1);
    EXPECT_EQ(Shown()->GetColour(), PageColour(kSecurity, 1));
}

TEST_F(TopBarNavTest, OpenTabItemShowsTheItemsPageAndMakesItsTabCurrent) {
    TestTab* tab = Tab(kLighting);
    EXPECT_EQ(bar->OpenTabItem(nullptr, nullptr, tab->GetItem(1)), 1);
    EXPECT_EQ(bar->GetCurrentTab(), tab);
    EXPECT_EQ(tab->GetCurrentItemIndex(), 1);
    ASSERT_NE(Shown(), nullptr);
    EXPECT_EQ(Shown()->GetColour(), PageColour(kLighting, 1));
}

// A tap on a tile of the tab's own page opens that item's page.
TEST_F(TopBarNavTest, ATapOnATileOpensItsItem) {
    Tab(kSecurity)->withRow = true;
    Select(kSecurity, -1);
    auto* page = dynamic_cast<CMainTabPage*>(wnd->GetCurrentPage());
    ASSERT_NE(page, nullptr);
    auto* row = dynamic_cast<CTabViewHz*>(page->GetTabView());
    ASSERT_NE(row, nullptr);
    CQMRect tile = row->GetItemRect(2);
    tile.Translate(row->GetScreenRect().x, row->GetScreenRect().y);
    wnd->OnPenInput(platform::kWmPenDown, tile.x + 10, tile.y + 10, 1);
    clock.Advance(20);
    Animated([&] { wnd->OnPenInput(platform::kWmPenUp, tile.x + 10, tile.y + 10, 0); });
    ASSERT_NE(Shown(), nullptr);
    EXPECT_EQ(Shown()->GetColour(), PageColour(kSecurity, 2));
    EXPECT_EQ(Tab(kSecurity)->GetCurrentItemIndex(), 2);
    ExpectScreenShowsTree("zoomend");
}

// An item opened from a vertical view's column: the page stretches out of the item's window and
// the screen ends with the page and its bar.
TEST_F(TopBarNavTest, AnItemOpenedFromTheColumnEndsOnItsPage) {
    Tab(kSecurity)->SetFlags(CMainTab::kVerticalView);
    Tab(kSecurity)->withRow = true;
    Select(kSecurity, -1);
    auto* page = dynamic_cast<CMainTabPage*>(wnd->GetCurrentPage());
    ASSERT_NE(page, nullptr);
    auto* column = dynamic_cast<CTabViewVt*>(page->GetTabView());
    ASSERT_NE(column, nullptr);
    column->SetSelected(1);
    Animated([&] { bar->OpenTabItem(nullptr, column, Tab(kSecurity)->GetItem(1)); });
    ASSERT_NE(Shown(), nullptr);
    EXPECT_EQ(Shown()->GetColour(), PageColour(kSecurity, 1));
    ExpectScreenShowsTree("verticalend");
}

TEST_F(TopBarNavTest, SetBarModeMovesThePageOnceAndIgnoresTheModeItHas) {
    Select(kSecurity, 0);
    const CQMRect area = wnd->GetPageRect();
    bar->SetBarMode(0);
    EXPECT_EQ(Shown()->GetScreenRect(), area);
    Animated([&] { bar->SetBarMode(1); });
    EXPECT_EQ(bar->GetBarMode(), 1);
    EXPECT_EQ(Shown()->GetScreenRect().y, area.y + CTopBar::StripExtraHeight());
    Animated([&] { bar->SetBarMode(0); });
    EXPECT_EQ(Shown()->GetScreenRect(), area);
}

TEST_F(TopBarNavTest, APageOfNoTabItemLiesOverTheTab) {
    Select(kSecurity, 1);
    EXPECT_FALSE(bar->HasOverlayPage());
    ColourPage outside(wnd, wnd->GetPageRect(), nullptr, hosttest::kRed);
    wnd->SetCurrentPage(&outside, nullptr, nullptr);
    EXPECT_TRUE(bar->HasOverlayPage());
    wnd->SetCurrentPage(nullptr, nullptr, nullptr);
    EXPECT_FALSE(bar->HasOverlayPage());
}

class TabListTest : public PageTest {};

// The bar passes refresh and deactivation notices to the tabs; deactivation leaves the web tab
// for Home.
TEST_F(TabListTest, NoticesReachEveryTabAndDeactivationLeavesTheWebTab) {
    UseTestTab(1, 2);
    UseTestTab(5, 2);
    // The web tab's page finds no browser program and no files to prepare at once.
    for (std::int16_t id : {CWebPage::kMsgGetBrowser, CWebPage::kMsgFavouritesList, CWebPage::kMsgFont})
        controller.OnRequest(id, [id](const qmtest::WireRecord& request) {
            return std::vector<qmtest::WireRecord>{{request.senderId, static_cast<std::int16_t>(id + 1), {}}};
        });
    MakePageWnd({{0, "Home"}, {1, "Security"}, {12, "Web"}, {5, "Lighting"}});
    bar->Refresh();
    Animated([&] { bar->SelectTab(CTopBar::kTypeWeb, 0, nullptr, 0); });
    ASSERT_EQ(bar->GetCurrentTab()->GetType(), CTopBar::kTypeWeb);
    Animated([&] { bar->OnDeactivate(); });
    EXPECT_EQ(bar->GetCurrentTab()->GetType(), CMainTab::kTypeHome);
    for (int type : {kSecurity, kLighting}) {
        EXPECT_EQ(Tab(type)->refreshes, 1) << type;
        EXPECT_EQ(Tab(type)->deactivations, 1) << type;
    }
}

TEST_F(TabListTest, UnregisteredKindsMakePlainTabsAndKindsThreeAndFourKeepTheirNumber) {
    UseTestTab(1, 2);
    MakePageWnd({{0, "Home"}, {1, "Security"}, {2, "Climate"}, {3, "Three"}, {4, "Four"}, {12, "Web"}, {13, "More"}});
    ASSERT_EQ(bar->GetTabCount(), 7);
    EXPECT_NE(dynamic_cast<TestTab*>(bar->GetTabAt(1)), nullptr);
    EXPECT_EQ(bar->GetTabAt(2)->GetType(), 5002);
    EXPECT_EQ(dynamic_cast<TestTab*>(bar->GetTabAt(2)), nullptr);
    EXPECT_EQ(bar->FindTab(3), bar->GetTabAt(3));
    EXPECT_EQ(bar->FindTab(4), bar->GetTabAt(4));
    EXPECT_EQ(bar->FindTab(5003), nullptr);
    EXPECT_EQ(bar->FindTab(5004), nullptr);
    EXPECT_EQ(bar->GetTabAt(5)->GetType(), 5012);
    EXPECT_EQ(bar->GetTabAt(6)->GetType(), 13);
}

TEST_F(TabListTest, TheSixHundredLinePanelGetsItsBarAndPageArea) {
    UseTestTab(1, 2);
    MakePageWnd({{0, "Home"}, {1, "Security"}}, 800, 600);
    EXPECT_EQ(CTopBar::Height(), 75);
    EXPECT_EQ(CTopBar::StripExtraHeight(), 30);
    EXPECT_EQ(wnd->GetPageRect(), CQMRect(0, 75, 800, 525));
}

}  // namespace
