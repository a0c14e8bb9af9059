#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "brevant/frame/fadingtabstrip.h"
#include "brevant/frame/maintab.h"
#include "brevant/frame/maintabpage.h"
#include "brevant/frame/tabselectorpanel.h"
#include "brevant/ui/qmpushbutton.h"
#include "brevant/ui/scrollpanel.h"
#include "brevant/frame/menupanel.h"
#include "brevant/frame/topbar.h"
#include "tests/support/pagefixture.h"
#include "tests/support/themerecord.h"

namespace {

using pagetest::ColourPage;
using pagetest::PageColour;
using pagetest::PageTest;
using pagetest::TestTab;

using pagetest::kLighting;
using pagetest::kSecurity;
constexpr int kBarY = 30;

// The panel of the drop-down strip of main tabs (theme flag 0x400).
class TabStripTest : public PageTest {
protected:
    void SetUp() override {
        PageTest::SetUp();
        qmtest::SetThemeFlags(theme, CTopBar::kThemeTabStrip);
        MakeThreeTabWnd();
    }
    void Select(int type, int index, int flags = 0) {
        Animated([&] { bar->SelectTab(type, index, &probe, flags); });
    }
    void DropStrip() { Animated([&] { bar->SetBarMode(1); }); }
    std::vector<std::uint16_t> BarRow() {
        std::vector<std::uint16_t> row;
        for (int x = 0; x < 800; ++x) row.push_back(ScreenAt(x, kBarY));
        return row;
    }
    // Whether the bar's pixels moved while the pages slid: some frame showed neither the old
    // bar nor the new one.
    bool BarMovesDuring(int type, int index, int flags) {
        const std::vector<std::uint16_t> before = BarRow();
        std::vector<std::vector<std::uint16_t>> seen;
        probe.onIdle = [&] { seen.push_back(BarRow()); };
        Select(type, index, flags);
        probe.onIdle = nullptr;
        const std::vector<std::uint16_t> after = BarRow();
        for (const auto& row : seen)
            if (row != before && row != after) return true;
        return false;
    }
    // The strip hides in the first idle pass more than its delay after the start, not before;
    // across the counter's wrap the time counts one less.
    void ExpectHidesAfter(std::uint32_t delayMs) {
        const std::uint32_t start = bar->GetAutoHideStart();
        const std::uint32_t last = start + delayMs + (start + delayMs + 1 < start ? 1 : 0);
        clock.SetTick(last);
        bar->OnIdle(0);
        EXPECT_EQ(bar->GetBarMode(), 1) << "still down " << delayMs << " ms after";
        clock.SetTick(last + 1);
        Animated([&] { bar->OnIdle(0); });
        EXPECT_EQ(bar->GetBarMode(), 0) << "lifted after " << delayMs << " ms";
    }

    CTabSelectorPanel* Strip() const { return bar->GetTabStrip(); }
    bool Listed(const CQMWindow* window) const {
        for (CQMWindow* child = bar->GetFirstChild(); child; child = child->GetNextSibling())
            if (child == window) return true;
        return false;
    }
    bool StripShown() const { return Strip() && Listed(Strip()) && !Listed(bar->GetBarPanel()); }
    void Tap(int tabIndex) { Animated([&] { Strip()->SendCommand(CTabSelectorPanel::kFirstCommand + tabIndex); }); }
    ColourPage* Shown() const { return dynamic_cast<ColourPage*>(wnd->GetCurrentPage()); }

    hosttest::Log log;
    hosttest::Probe probe{nullptr, {0, 0, 1, 1}, hosttest::kRed, log, "from"};
};

TEST_F(TabStripTest, WithTheStripUpATabChangeMovesTheBarEvenUnasked) {
    Select(kSecurity, 0);
    EXPECT_TRUE(BarMovesDuring(kLighting, 1, 0));
    EXPECT_FALSE(BarMovesDuring(kLighting, 0, 0)) << "within a tab only when asked";
}

TEST_F(TabStripTest, WithTheStripDownTheBarStaysEvenWhenAsked) {
    Select(kSecurity, 0);
    DropStrip();
    EXPECT_FALSE(BarMovesDuring(kSecurity, 1, 2));
    EXPECT_FALSE(BarMovesDuring(kLighting, 1, 1));
}

// The delay runs on the tick counter in unsigned arithmetic, also when it wraps meanwhile.
TEST_F(TabStripTest, AfterANavigationTheStripHidesByItselfUnlessATileViewShows) {
    Tab(kLighting)->withView = true;
    for (std::uint32_t start : {1000u, 0xFFFFFF00u}) {
        SCOPED_TRACE(start);
        Select(kSecurity, 0);
        DropStrip();
        clock.SetTick(start);
        Select(kSecurity, 2);
        EXPECT_EQ(bar->GetAutoHideDelay(), 1000);
        ExpectHidesAfter(1000);

        DropStrip();
        Select(kLighting, -1);
        EXPECT_EQ(bar->GetAutoHideDelay(), 0) << "a tile page keeps the strip";
        clock.Advance(100000);
        bar->OnIdle(0);
        EXPECT_EQ(bar->GetBarMode(), 1);
        Select(kSecurity, 0);
        EXPECT_EQ(bar->GetAutoHideDelay(), 1000);
        Animated([&] { bar->SetBarMode(0); });
    }
}

TEST_F(TabStripTest, ATabChangeThatGivesNoPageLeavesTheStripFifteenHundredMilliseconds) {
    Select(kSecurity, 0);
    DropStrip();
    Tab(kLighting)->failPages = true;
    clock.SetTick(0xFFFFFC00u);
    Select(kLighting, 0);
    EXPECT_EQ(bar->GetAutoHideDelay(), 1500);
    ExpectHidesAfter(1500);
}

TEST_F(TabStripTest, AModalWindowHoldsTheStrip) {
    Select(kSecurity, 0);
    DropStrip();
    Select(kSecurity, 1);
    clock.SetTick(bar->GetAutoHideStart() + 5000);
    hosttest::Probe modal(nullptr, {0, 0, 1, 1}, hosttest::kRed, log, "modal");
    wnd->SetModalWindow(&modal);
    bar->OnIdle(0);
    EXPECT_EQ(bar->GetBarMode(), 1);
    wnd->SetModalWindow(nullptr);
    Animated([&] { bar->OnIdle(0); });
    EXPECT_EQ(bar->GetBarMode(), 0);
}

// The main-menu button drops the strip of main tabs over the bar, pushing the page down.
TEST_F(TabStripTest, TheMainMenuCommandDropsTheStripOfMainTabs) {
    const int pageTop = wnd->GetCurrentPage()->GetScreenRect().y;
    Animated([&] { bar->SendCommand(CTopBar::kCmdMainMenu); });
    ASSERT_NE(Strip(), nullptr);
    EXPECT_EQ(bar->GetBarMode(), 1);
    EXPECT_TRUE(StripShown());
    EXPECT_EQ(Strip()->GetScreenRect(), CQMRect(0, 0, 800, CTopBar::Height() + CTopBar::StripExtraHeight()));
    EXPECT_EQ(wnd->GetCurrentPage()->GetScreenRect().y, pageTop + CTopBar::StripExtraHeight());
    EXPECT_EQ(bar->GetAutoHideDelay(), 2000);
    CFadingTabStrip* buttons = Strip()->GetFadingStrip();
    ASSERT_EQ(buttons->GetButtonCount(), 3);
    const char* names[] = {"HOME", "SECURITY", "LIGHTING"};
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(buttons->GetButton(i)->GetText() == CQMString(names[i])) << i;
    ExpectScreenShowsTree("strip_dropped");
}

TEST_F(TabStripTest, ATapOnATabSlidesToItAndATapOnTheCurrentOneLiftsTheStrip) {
    Tab(kSecurity)->SetFlags(CMainTab::kHighlightCurrent);
    Tab(kSecurity)->GetItem(1)->SetKey(7);
    Tab(kSecurity)->SetCurrentKey(7);
    Animated([&] { bar->SendCommand(CTopBar::kCmdMainMenu); });
    Tap(1);
    EXPECT_EQ(bar->GetCurrentTab(), Tab(kSecurity));
    ASSERT_NE(Shown(), nullptr);
    EXPECT_EQ(Shown()->GetColour(), PageColour(kSecurity, 1)) << "the tab's highlighted item";
    EXPECT_TRUE(StripShown()) << "the strip stays until its delay";
    const CQMRect area = wnd->GetPageRect();
    EXPECT_EQ(Shown()->GetScreenRect().y, area.y + CTopBar::StripExtraHeight());
    wnd->UpdateScreen();  // the strip's highlight
    ExpectScreenShowsTree("strip_slid");

    Tap(1);
    EXPECT_EQ(bar->GetBarMode(), 0);
    EXPECT_FALSE(StripShown());
    EXPECT_TRUE(Listed(bar->GetBarPanel()));
    EXPECT_EQ(Shown()->GetScreenRect(), area);
    ExpectScreenShowsTree("strip_lifted");
}

// With a tab of several items the main-menu command opens the item menu: the strip drops at
// once and stays while the menu is open.
TEST_F(TabStripTest, ATabOfSeveralItemsKeepsTheStripDownForItsItemMenu) {
    Select(kSecurity, 0);
    Animated([&] { bar->SendCommand(CTopBar::kCmdMainMenu); });
    ASSERT_NE(bar->GetItemMenuPanel(), nullptr);
    EXPECT_EQ(bar->GetItemMenuPanel()->GetScreenRect().y, CTopBar::Height() + CTopBar::StripExtraHeight())
        << "under the strip";
    EXPECT_EQ(bar->GetBarMode(), 1);
    EXPECT_TRUE(StripShown());
    EXPECT_EQ(bar->GetAutoHideDelay(), 0);
    clock.Advance(60000);
    bar->OnIdle(0);
    EXPECT_EQ(bar->GetBarMode(), 1);
}

TEST_F(TabStripTest, OpeningAnItemLiftsTheStripAtOnce) {
    Animated([&] { bar->SendCommand(CTopBar::kCmdMainMenu); });
    bar->OpenTabItem(nullptr, nullptr, Tab(kLighting)->GetItem(1));
    EXPECT_EQ(bar->GetBarMode(), 0);
    EXPECT_FALSE(StripShown());
    EXPECT_TRUE(Listed(bar->GetBarPanel()));
    EXPECT_EQ(Shown()->GetColour(), PageColour(kLighting, 1));
}

}  // namespace
