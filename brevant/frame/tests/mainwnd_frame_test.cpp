#include <gtest/gtest.h>

#include <algorithm>

#include "brevant/frame/maintab.h"
#include "brevant/frame/remoteloginpage.h"
#include "brevant/frame/tabitem.h"
#include "brevant/frame/tests/framefixture.h"
#include "brevant/frame/topbar.h"
#include "brevant/ui/pagewnd.h"
#include "brevant/ui/scrollpanel.h"
#include "common/widetext.h"

namespace {

using frametest::FrameTest;
using frametest::TabEntry;
using qmtest::WireRecord;

int IndexOf(const std::vector<std::int16_t>& ids, std::int16_t id) {
    auto found = std::find(ids.begin(), ids.end(), id);
    return found == ids.end() ? -1 : static_cast<int>(found - ids.begin());
}

TEST_F(FrameTest, ThreeEntriesGiveThreeTabsWithTheFirstTabsPageUnderTheBar) {
    ServeTabs({{0, "Home"}, {5, "Lighting"}, {6, "Media"}});
    ServeHomeLayout({frametest::DefAt(100, 0, 0, 255, 255)});
    CMainWnd* wnd = MakeFrameWnd();
    LogInToController();
    ASSERT_EQ(wnd->BuildFrame(nullptr), 1);
    CTopBar* bar = wnd->GetTopBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(wnd->GetFirstChild(), bar);
    ASSERT_EQ(bar->GetTabCount(), 3);
    EXPECT_EQ(bar->GetTabAt(0)->GetType(), 5000);
    EXPECT_EQ(bar->GetTabAt(1)->GetType(), 5005);
    EXPECT_EQ(bar->GetTabAt(2)->GetType(), 5006);
    EXPECT_EQ(WideText(bar->GetTabAt(2)->GetName()), u"Media");
    EXPECT_EQ(bar->GetTabAt(3), nullptr);
    EXPECT_EQ(bar->GetTabAt(-1), nullptr);
    CMainTab* home = bar->GetTabAt(0);
    EXPECT_EQ(bar->GetCurrentTab(), home);
    EXPECT_EQ(home->GetCurrentItemIndex(), 0);
    ASSERT_EQ(home->GetItemCount(), 1);
    EXPECT_EQ(WideText(home->GetItem(0)->GetName()), u"Home");
    CQMWindow* page = wnd->GetCurrentPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page, home->GetPage(0, 0));
    EXPECT_EQ(page->GetParent(), wnd);
    EXPECT_EQ(page->GetScreenRect(), CQMRect(0, 75, 800, 525));
    EXPECT_TRUE(page->IsShown());
    EXPECT_EQ(static_cast<CPageWnd*>(page)->IsActive(), 1);
    EXPECT_EQ(wnd->IsFrameRebuildDue(), 0);
    // Every tab's request went out before the home tab read its layout.
    ASSERT_TRUE(controller.WaitForRecord(4070)) << "the last request is on its way";
    const std::vector<std::int16_t> ids = IdsAfterLogin();
    ASSERT_GE(IndexOf(ids, 9621), 0);
    EXPECT_LT(IndexOf(ids, CMainWnd::kMsgTabList), IndexOf(ids, 9621));
    EXPECT_LT(IndexOf(ids, 9621), IndexOf(ids, 3010));
    EXPECT_LT(IndexOf(ids, 3010), IndexOf(ids, 4460));
    EXPECT_LT(IndexOf(ids, 4460), IndexOf(ids, 4070));
    // The house modes are asked for again with the new frame.
    ASSERT_TRUE(PumpUntil([&] {
        wnd->OnIdle(0);
        return wnd->GetHouseModeList()->GetCount() == 1;
    }));
    EXPECT_EQ(WideText(wnd->GetHouseModeList()->GetNameOrError(0)), u"Home");
}

TEST_F(FrameTest, WithoutAnAnswerTheFrameHasTheHomeTabOnlyAndIsRebuiltLater) {
    CMainWnd* wnd = MakeFrameWnd();
    LogInToController();
    int built = -1;
    {
        servertest::ClockTicker ticker(clock, 500);
        built = wnd->BuildFrame(nullptr);
    }
    EXPECT_EQ(built, 0);
    CTopBar* bar = wnd->GetTopBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->GetTabCount(), 1);
    EXPECT_EQ(bar->GetTabAt(0)->GetType(), 5000);
    EXPECT_EQ(bar->GetTabAt(0)->GetItemCount(), 0);  // it was handed no layout request
    EXPECT_EQ(bar->GetCurrentTab(), nullptr);
    EXPECT_EQ(wnd->GetCurrentPage(), nullptr);
    EXPECT_EQ(bar->GetScreenRect(), CQMRect(0, 0, 800, 600));
    EXPECT_EQ(wnd->IsFrameRebuildDue(), 1);
}

TEST_F(FrameTest, ListsThatDoNotReadWholeGiveTheDefaultFrameAndBadCountsAnEmptyBar) {
    struct Case {
        std::vector<TabEntry> entries;
        int count;
        bool lastWithoutName;
        int tabs;
    };
    const Case cases[] = {
        {{{5, "Lighting"}, {6, "Media"}}, -1, true, 1},  // the second entry lacks its name
        {{{5, "Lighting"}}, 3, false, 1},                 // more entries counted than sent
        {{{5, "Lighting"}}, 0, false, 0},
        {{{5, "Lighting"}}, 101, false, 0},
    };
    CMainWnd* wnd = MakeFrameWnd();
    LogInToController();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        ServeTabs(c.entries, c.count, c.lastWithoutName);
        EXPECT_EQ(wnd->BuildFrame(nullptr), 0);
        ASSERT_NE(wnd->GetTopBar(), nullptr);
        ASSERT_EQ(wnd->GetTopBar()->GetTabCount(), c.tabs);
        if (c.tabs) {
            EXPECT_EQ(wnd->GetTopBar()->GetTabAt(0)->GetType(), 5000);
        }
        EXPECT_EQ(wnd->GetCurrentPage(), nullptr);
        EXPECT_EQ(wnd->IsFrameRebuildDue(), 1);
        int bars = 0;
        for (CQMWindow* child = wnd->GetFirstChild(); child; child = child->GetNextSibling())
            bars += dynamic_cast<CTopBar*>(child) != nullptr;
        EXPECT_EQ(bars, 1);
    }
    // A good list afterwards replaces the bar and clears the retry.
    ServeTabs({{5, "Lighting"}});
    EXPECT_EQ(wnd->BuildFrame(nullptr), 1);
    EXPECT_EQ(wnd->GetTopBar()->GetTabCount(), 1);
    EXPECT_EQ(wnd->IsFrameRebuildDue(), 0);
}

TEST_F(FrameTest, TheFrameIsBuiltFromARecordItIsGiven) {
    CMainWnd* wnd = MakeFrameWnd();
    LogInToController();
    WireRecord list = frametest::TabList(0, {{5, "Lighting"}, {8, "Garden"}});
    std::vector<std::uint8_t> bytes = list.data;
    deftest::Received record(bytes, 8147);
    ASSERT_EQ(wnd->BuildFrame(record.get()), 1);
    EXPECT_EQ(wnd->GetTopBar()->GetTabCount(), 2);
    EXPECT_EQ(IndexOf(IdsAfterLogin(), CMainWnd::kMsgTabList), -1);
}

}  // namespace

namespace {

TEST_F(FrameTest, TheRemoteLoginPageIsForRemoteClientsWhileTheLinkIsDown) {
    CMainWnd* wnd = MakeFrameWnd();
    wnd->OpenRemoteLoginPage();
    EXPECT_EQ(wnd->GetRemoteLoginPage(), nullptr);  // a local client
    server.SetLoginMode(1);
    LogInToController();
    wnd->OpenRemoteLoginPage();
    EXPECT_EQ(wnd->GetRemoteLoginPage(), nullptr);  // connected
}

TEST_F(FrameTest, TheInitialFrameOfARemoteClientWithoutItsControllerIsTheLoginPage) {
    server.SetLoginMode(1);
    CMainWnd* wnd = MakeFrameWnd();
    wnd->InitialFrame();
    ASSERT_NE(wnd->GetTopBar(), nullptr);
    EXPECT_EQ(wnd->GetTopBar()->GetTabCount(), 1);
    EXPECT_EQ(wnd->IsFrameRebuildDue(), 1);
    ASSERT_NE(wnd->GetRemoteLoginPage(), nullptr);
    EXPECT_EQ(wnd->GetCurrentPage(), static_cast<CQMWindow*>(wnd->GetRemoteLoginPage()));
    EXPECT_EQ(wnd->GetDisplayState(), CMainWnd::kDisplayNormal);
}

}  // namespace

namespace {

TEST_F(FrameTest, AFrameBuiltOverTheLoginPageLeavesItToTheWindow) {
    server.SetLoginMode(1);
    CMainWnd* wnd = MakeFrameWnd();
    wnd->OpenRemoteLoginPage();
    ASSERT_NE(wnd->GetRemoteLoginPage(), nullptr);
    wnd->BuildFrame(nullptr);  // no link: the Home-only frame
    EXPECT_EQ(wnd->GetCurrentPage(), nullptr);
    // The window deletes the page with itself (the sanitizer sees a leak otherwise).
}

}  // namespace
