// The tab asked for (by the controller, a control or the bar) is selected by the periodic work
// of the idle pass, on the fake clock.
#include <gtest/gtest.h>

#include <memory>

#include "brevant/frame/screensaver.h"
#include "brevant/ui/popupwnd.h"
#include "tests/support/pagefixture.h"

namespace {

using qmtest::WireRecord;

class PendingTabTest : public pagetest::PageTest {
protected:
    // The controller names the tab to show under the screen saver: {kind, item}, or nothing.
    void ServeScreenSaverTab(std::vector<std::int32_t> tab) {
        controller.OnRequest(CMainWnd::kMsgShowTabQuery, [tab](const WireRecord& request) {
            WireRecord reply{request.senderId, CMainWnd::kMsgShowTabQuery + 1, {}};
            for (std::int32_t value : tab) qmtest::AppendInt32(reply.data, value);
            return std::vector<WireRecord>{reply};
        });
    }
    // One idle pass once the periodic work is due.
    void PeriodicPass() {
        clock.Advance(CMainWnd::kPeriodicMs + 1);
        Animated([&] { wnd->OnIdle(0); });
    }
    void ExpectShown(int type, int item) {
        ASSERT_NE(bar->GetCurrentTab(), nullptr);
        EXPECT_EQ(bar->GetCurrentTab()->GetType(), type);
        EXPECT_EQ(bar->GetCurrentTab()->GetCurrentItemIndex(), item);
    }
};

// Within one periodic pass: the popup closed, the screen saver left, the tab's item shown on
// the screen, and nothing pending any more.
TEST_F(PendingTabTest, ThePeriodicPassClosesThePopupLeavesTheScreenSaverAndSelectsTheTab) {
    ServeScreenSaverTab({});
    MakeThreeTabWnd();
    wnd->StartScreenSaver();
    ASSERT_EQ(wnd->GetDisplayState(), CMainWnd::kDisplayScreenSaver);
    CPopupWnd popup(wnd, {200, 100, 300, 200}, CQMString("Notice"));
    wnd->OpenPopupWindow(&popup);
    wnd->SetPendingTab(pagetest::kLighting, 1);
    wnd->OnIdle(0);  // not yet due
    EXPECT_EQ(wnd->GetPendingTab(), pagetest::kLighting);

    PeriodicPass();
    EXPECT_EQ(wnd->GetPopupContent(), nullptr);
    EXPECT_EQ(wnd->GetScreenSaver(), nullptr);
    EXPECT_EQ(wnd->GetDisplayState(), CMainWnd::kDisplayNormal);
    ExpectShown(pagetest::kLighting, 1);
    EXPECT_EQ(wnd->GetPendingTab(), -1);
    EXPECT_EQ(wnd->GetPendingItem(), 0);
    PaintScreen();
    ExpectArea("pending-lighting-1", wnd->GetCurrentPage()->GetScreenRect(), pagetest::PageColour(pagetest::kLighting, 1));
    // Done once: the next pass leaves the bar where the user takes it.
    Animated([&] { bar->SelectTab(pagetest::kSecurity, 2, nullptr, 0); });
    PeriodicPass();
    ExpectShown(pagetest::kSecurity, 2);
}

// The tab the controller names as the screen saver starts is shown under it at once; the
// periodic work has nothing left to select, so the panel stays asleep.
TEST_F(PendingTabTest, TheScreenSaversTabIsShownUnderItAndDoesNotWakeThePanel) {
    ServeScreenSaverTab({5, 1});
    MakeThreeTabWnd();
    Animated([&] { wnd->StartScreenSaver(); });
    ExpectShown(pagetest::kLighting, 1);
    EXPECT_EQ(wnd->GetPendingTab(), -1);
    PeriodicPass();
    EXPECT_EQ(wnd->GetDisplayState(), CMainWnd::kDisplayScreenSaver);
    EXPECT_NE(wnd->GetScreenSaver(), nullptr);
}

}  // namespace
