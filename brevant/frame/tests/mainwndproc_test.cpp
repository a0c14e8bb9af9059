/*
 * Drives the main window through its window procedure and checks which child gets pen and key
 * input. Messages go in by SendWindowMessage, by the program's own queue, or from a second
 * process; Probe children write what reaches them to the fixture's shared log, so most checks
 * compare that log with an expected list. The same bar, button and page are built for each test,
 * and popups, a modal window or a connecting screen are laid over them to see what becomes
 * blocked. Time is the fake clock's, so activity stamps and report intervals are exact.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "brevant/frame/tests/mainwndfixture.h"
#include "platform/namedmutex.h"
#include "tests/support/childprocess.h"

namespace mainwndtest {
namespace {

class Routing : public MainWndTest {
protected:
    // The base SetUp runs first because the window needs the theme and clock it prepares. The
    // button fills the bar and the page starts at y = 30 where the bar ends, so a point's y alone
    // decides which probe is hit. The window ends up holding all three; the members here are plain
    // pointers.
    void SetUp() override {
        MainWndTest::SetUp();
        wnd = MakeMainWnd();
        bar = new CTopBar(wnd, {0, 0, 320, 30});
        wnd->SetTopBar(bar);
        barButton = new Probe(bar, {0, 0, 320, 30}, 0, log, "bar");
        bar->AddChild(barButton);
        page = new Probe(wnd, {0, 30, 320, 210}, 0, log, "page");
        wnd->SetPage(page);
    }

    void Tap(int x, int y) {
        Send(platform::kWmPenDown, x, y);
        Send(platform::kWmPenUp, x, y);
    }
    // The point travels packed into the last message argument, in window coordinates, as the
    // window procedure receives it from the platform.
    void Send(std::uint32_t message, int x, int y) {
        platform::SendWindowMessage(wnd->GetHandle(), message, 1, platform::PackPoint(x, y));
    }
    // The raw pointer is taken before the move, since SetPopup hands the content over to the
    // window's child list. It stays usable while the popup is open and must not be deleted by the
    // test.
    Probe* OpenPopup(const CQMRect& rect) {
        auto content = std::make_unique<Probe>(wnd, rect, 0, log, "popup");
        Probe* raw = content.get();
        wnd->SetPopup(std::move(content));
        return raw;
    }

    TestMainWnd* wnd = nullptr;
    CTopBar* bar = nullptr;
    Probe* barButton = nullptr;
    Probe* page = nullptr;
};

TEST_F(Routing, WithoutPopupTheTreeTakesThePenInChildOrder) {
    Tap(10, 10);
    Tap(10, 100);
    Send(platform::kWmPenMove, 10, 100);
    EXPECT_EQ(log, (Log{"bar down", "bar up", "page down", "page up", "page move"}));
}

TEST_F(Routing, APopupComesFirstThenOnlyTheTopBar) {
    Probe* popup = OpenPopup({100, 100, 50, 50});
    Tap(120, 120);
    // A probe that declines still logs the call, which is why a third "popup down" is expected
    // without an "up" after it.
    popup->takesPen = false;
    Send(platform::kWmPenDown, 120, 120);  // the popup declines: the bar is offered it, the page never
    Send(platform::kWmPenDown, 10, 200);   // outside the popup: the page below gets nothing
    Send(platform::kWmPenDown, 10, 10);
    EXPECT_EQ(log, (Log{"popup down", "popup up", "popup down", "bar down"}));
}

TEST_F(Routing, ThePopupBlocksEverythingOutsideIt) {
    Probe* popup = OpenPopup({100, 100, 50, 50});
    auto* inside = new Probe(popup, {0, 0, 10, 10}, 0, log, "inside");
    popup->AddChild(inside);
    // A descendant of the popup counts as part of it and stays usable, while a null window is
    // reported as blocked.
    EXPECT_EQ(wnd->IsWindowBlocked(inside), 0);
    EXPECT_EQ(wnd->IsWindowBlocked(page), 1);
    EXPECT_EQ(wnd->IsWindowBlocked(nullptr), 1);
    EXPECT_EQ(page->IsOnScreen(), 0);
}

TEST_F(Routing, ModalWindowAndDisplayStateBlock) {
    Probe modal(nullptr, {0, 0, 10, 10}, 0, log, "modal");
    EXPECT_EQ(wnd->IsWindowBlocked(page), 0);
    wnd->SetModalWindow(&modal);
    EXPECT_EQ(wnd->IsWindowBlocked(&modal), 0);
    EXPECT_EQ(wnd->IsWindowBlocked(page), 1);
    // The modal window lives on the test's stack, so the main window must let go of it before the
    // test returns. Clearing it also leaves the video mode as the sole cause of the next block,
    // just as ending the video does for the display state.
    wnd->SetModalWindow(nullptr);
    wnd->SetFullScreenVideo(1);
    EXPECT_EQ(wnd->IsWindowBlocked(page), 1);
    wnd->SetFullScreenVideo(0);
    wnd->SetDisplayState(CMainWnd::kDisplayOff);
    EXPECT_EQ(wnd->IsWindowBlocked(page), 1);
}

TEST_F(Routing, TheConnectingScreenSwallowsInputAndKeys) {
    // With the focus on the page, the two key messages would otherwise be logged, so the empty log
    // shows that the connecting screen stopped them.
    SetFocusWnd(page);
    wnd->SetConnectingWnd(std::make_unique<CQMWindow>(wnd, CQMRect{0, 0, 320, 240}, 0));
    Tap(10, 100);
    platform::SendWindowMessage(wnd->GetHandle(), platform::kWmChar, 'a', 0);
    platform::SendWindowMessage(wnd->GetHandle(), platform::kWmKeyDown, 13, 0);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(wnd->IsWindowBlocked(page), 1);
    wnd->SetConnectingWnd(nullptr);
    Tap(10, 100);
    EXPECT_EQ(log, (Log{"page down", "page up"}));
}

TEST_F(Routing, KeysGoToTheFocusWindow) {
    platform::SendWindowMessage(wnd->GetHandle(), platform::kWmChar, 'a', 0);  // no focus: dropped
    SetFocusWnd(page);
    platform::SendWindowMessage(wnd->GetHandle(), platform::kWmChar, 'a', 0);
    platform::SendWindowMessage(wnd->GetHandle(), platform::kWmKeyDown, 13, 0);
    platform::SendWindowMessage(wnd->GetHandle(), platform::kWmKeyUp, 0xFC, 0);  // the keep-awake key
    // Moves the time on so that the final activity stamp can come from the last key alone and not
    // from an earlier message.
    clock.Advance(10);
    platform::SendWindowMessage(wnd->GetHandle(), platform::kWmKeyUp, 13, 0);
    EXPECT_EQ(log, (Log{"page char 97", "page keydown 13", "page keyup 13"}));
    EXPECT_EQ(wnd->LastActivity(), platform::TickCount());
}

// The taps fall at 1000, 5001, 9001 and 10002 ms. The first is too early, the second reports, the
// third comes 4000 ms after that report and is held back, and the fourth comes 5001 ms after it
// and reports again.
TEST_F(Routing, TouchReportAtMostOncePer5000MsAndNotInTheFirst5000) {
    LogInToController();
    clock.Advance(1000);
    Tap(10, 100);
    clock.Advance(4001);
    Tap(10, 100);  // 5001 ms after construction: reported
    ASSERT_TRUE(controller.WaitForRecord(CMainWnd::kMsgTouchReport));
    clock.Advance(4000);
    Tap(10, 100);
    clock.Advance(1001);
    Tap(10, 100);
    ASSERT_TRUE(controller.WaitForRecord(CMainWnd::kMsgTouchReport));
    int reports = 0;
    for (const auto& record : controller.Received())
        if (record.messageId == CMainWnd::kMsgTouchReport) {
            ++reports;
            EXPECT_EQ(record.senderId, wnd->ID());
        }
    EXPECT_EQ(reports, 2);
}

TEST_F(Routing, CtrlQTakesTheShutdownMutexAndEndsTheLoop) {
    // 0x11 is the character code of Ctrl+Q. It is posted before the loop starts, so the loop finds
    // it waiting and can return.
    platform::PostWindowMessage(wnd->GetHandle(), platform::kWmChar, 0x11, 0);
    EXPECT_EQ(wnd->RunMainLoop(), 0);
    // The window is gone once the loop ends, so wnd must not be used from here on, and TearDown
    // skips its delete.
    EXPECT_EQ(g_pMainWnd, nullptr);
    platform::NamedMutex tessel("ShutdownTesselMutex");
    EXPECT_FALSE(tessel.Lock(0));
}

TEST_F(Routing, MessagesFromAnotherProgramReachTheWindow) {
    qmtest::ChildProcess other([] {
        // Closing the panel is not among what other programs may post: it never arrives.
        bool sent = platform::PostToWindowClass("Brevant", platform::kWmClose, 0, 0);
        // The call stands before "&& sent" so that a failed post does not keep the later ones from
        // being tried. The exit code is 0 when all four posts report success, the close message
        // included.
        sent = platform::PostToWindowClass("Brevant", 0x408, 0, 0) && sent;
        sent = platform::PostToWindowClass("Brevant", 0x409, 0, 0) && sent;
        return platform::PostToWindowClass("Brevant", 0x40A, 0, 0) && sent ? 0 : 1;
    });
    ASSERT_EQ(other.Wait(), 0);
    clock.Advance(100);
    // The deadline uses the real clock, because the fake one stands still here and would let a
    // lost message hang the loop.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    std::vector<std::uint32_t> seen;
    while (seen.size() < 3 && std::chrono::steady_clock::now() < deadline) {
        platform::WindowMessage m;
        if (!platform::PeekWindowMessage(m)) continue;
        EXPECT_EQ(m.window, wnd->GetHandle());
        seen.push_back(m.message);
        platform::DispatchWindowMessage(m);
    }
    // The close message was posted first, so had it been let through it would stand at the head of
    // this list.
    EXPECT_EQ(seen, (std::vector<std::uint32_t>{0x408, 0x409, 0x40A}));
    EXPECT_NE(g_pMainWnd, nullptr);
    EXPECT_EQ(wnd->LastActivity(), platform::TickCount());
    EXPECT_TRUE(debug.Contains(u"IE WORKING"));
    EXPECT_TRUE(debug.Contains(u"IE IDLE"));
}

}  // namespace
}  // namespace mainwndtest
