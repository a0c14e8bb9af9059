// The screen saver and display power on the fake clock, with the display driver's named events.
#include <gtest/gtest.h>

#include <algorithm>

#include "brevant/frame/screensaver.h"
#include "brevant/frame/tests/framefixture.h"
#include "platform/namedevent.h"
#include "platform/screenpower.h"
#include "tests/support/waituntil.h"

namespace {

using frametest::FrameTest;
using qmtest::WireRecord;

// Step does by hand what one pass of the main loop does for the display: it picks the step by the
// state at that moment, so the test sets the pace and no message queue is needed.
class PowerWnd : public CMainWnd {
public:
    using CMainWnd::CMainWnd;
    void Step() {
        if (m_nDisplayState == kDisplayNormal)
            NormalStateStep();
        else
            ScreenSaverStep();
    }
};

class DisplayPower : public FrameTest {
protected:
    // The controller's answers are in place before the login and before the window exists, so no
    // query can arrive ahead of its handler. The backlight is a member and therefore already there
    // when this runs.
    void SetUp() override {
        FrameTest::SetUp();
        ServeTabs({{0, "Home"}});
        ServeHomeLayout({});
        controller.OnRequest(CMainWnd::kMsgShowTabQuery, [](const WireRecord& request) {
            CQMMSG reply(request.senderId, CMainWnd::kMsgShowTabQuery + 1);
            reply.PutInt(0);
            reply.PutInt(0);
            return std::vector<WireRecord>{WireRecord::From(reply)};
        });
        LogInToController();
        wnd = new PowerWnd({0, 0, 800, 600}, 1);
        ASSERT_EQ(wnd->CreateWin32Window(1), 1);
    }
    // Main-loop passes every 100 ms; the time of the first pass in the given state, or -1.
    int RunUntilState(int state, int ms) {
        // The state is looked at before the clock moves, so the result is the time advanced so
        // far, in steps of 100. A run that fails has made one pass more than its limit suggests:
        // with 299900 it makes 3000 passes and leaves the clock 300000 ms on.
        for (int t = 0; t <= ms; t += 100) {
            if (wnd->GetDisplayState() == state) return t;
            clock.Advance(100);
            wnd->Step();
        }
        return -1;
    }

    platform::ScreenPower backlight;
    PowerWnd* wnd = nullptr;
};

TEST_F(DisplayPower, DefaultsStartTheScreenSaverAfterFiveMinutesAndNeverSwitchOff) {
    EXPECT_EQ(RunUntilState(CMainWnd::kDisplayScreenSaver, 299900), -1);
    // Taken after the 300000 ms of the run above, so the list below holds just what the start of
    // the screen saver sends. The next run returns 100: at exactly 300000 ms the state is still
    // normal, and the pass at 300100 changes it.
    const std::size_t first = controller.Received().size();
    EXPECT_EQ(RunUntilState(CMainWnd::kDisplayScreenSaver, 300), 100);
    ASSERT_NE(wnd->GetScreenSaver(), nullptr);
    // The records arrive on their own time, not with the fake clock, so the list is read only once
    // 130 is in.
    ASSERT_TRUE(controller.WaitForRecord(130));
    std::vector<std::int16_t> ids;
    for (std::size_t i = first; i < controller.Received().size(); ++i) {
        const WireRecord r = controller.Received()[i];
        ids.push_back(r.messageId);
        if (r.messageId == 130) {
            EXPECT_EQ(r.data, (std::vector<std::uint8_t>{14, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}));
        }
    }
    EXPECT_EQ(ids, (std::vector<std::int16_t>{CMainWnd::kMsgShowTabQuery, 130}));
    EXPECT_EQ(RunUntilState(CMainWnd::kDisplayOff, 3600000), -1);
}

// 300100 ms until the screen saver and 299900 more make 600000, the delay set here. Had the idle
// time begun again with the screen saver, the second run would give -1.
TEST_F(DisplayPower, TheBacklightGoesOffAfterTheDisplayOffTimeOut) {
    wnd->GetPanelSettings()->m_nDisplayOffDelay = 600000;
    EXPECT_EQ(RunUntilState(CMainWnd::kDisplayScreenSaver, 300100), 300100);
    // The idle time counts on while the screen saver runs.
    EXPECT_EQ(RunUntilState(CMainWnd::kDisplayOff, 300000), 299900);
    EXPECT_EQ(wnd->GetScreenSaver(), nullptr);
    ASSERT_TRUE(qmtest::WaitUntil([&] { return !backlight.IsLit(); }));
    EXPECT_TRUE(debug.Contains(u"Display Is Now OFF"));
}

TEST_F(DisplayPower, TheKeepAwakeKeyNeverWakesAndOtherKeysDo) {
    wnd->StartScreenSaver();
    wnd->OnKeyUp(0xFC);
    EXPECT_EQ(wnd->GetDisplayState(), CMainWnd::kDisplayScreenSaver);
    wnd->OnKeyUp(0x31);
    EXPECT_EQ(wnd->GetDisplayState(), CMainWnd::kDisplayNormal);
    EXPECT_EQ(wnd->GetScreenSaver(), nullptr);
}

// The probe covers the whole window, so a press that got through would show in the log wherever it
// landed.
TEST_F(DisplayPower, TouchingTheDarkScreenSwitchesItOnAndPressesNothing) {
    hosttest::Probe* under = new hosttest::Probe(wnd, {0, 0, 800, 600}, hosttest::kRed, log, "page");
    wnd->AddChild(under);
    wnd->SetDisplayPower(0);
    ASSERT_EQ(wnd->GetDisplayState(), CMainWnd::kDisplayOff);
    // The state changes within the call, while the lamp follows later and has to be waited for,
    // here and again after the touch.
    ASSERT_TRUE(qmtest::WaitUntil([&] { return !backlight.IsLit(); }));
    wnd->OnPenInput(platform::kWmPenDown, 100, 100, 1);
    wnd->OnPenInput(platform::kWmPenUp, 100, 100, 0);
    EXPECT_EQ(wnd->GetDisplayState(), CMainWnd::kDisplayNormal);
    // The lift that follows is a plain lift: without its touch nothing is pressed.
    EXPECT_EQ(std::count(log.begin(), log.end(), "page down"), 0);
    ASSERT_TRUE(controller.WaitForRecord(CMainWnd::kMsgWake));
    EXPECT_TRUE(qmtest::WaitUntil([&] { return backlight.IsLit(); }));
    wnd->RemoveChild(under);
    delete under;
}

TEST_F(DisplayPower, ADriverThatDarkensTheScreenIsFollowedWithinSixSeconds) {
    auto lit = platform::NamedEvent::Open("QMScreenIsOn");
    ASSERT_NE(lit, nullptr);
    // Resetting the named event plays the part of the driver: the window is told nothing and has
    // to notice by itself in one of its passes. A run that never gets there gives -1 and fails the
    // lower bound.
    lit->Reset();
    const int at = RunUntilState(CMainWnd::kDisplayOff, 10000);
    EXPECT_GT(at, 0);
    EXPECT_LE(at, 5600);
}

}  // namespace
