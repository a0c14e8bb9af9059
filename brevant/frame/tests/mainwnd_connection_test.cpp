// The main window's side of the controller link: what goes out when it comes up, what the
// controller's records do and the periodic work, against the fake controller.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "brevant/frame/tests/framefixture.h"
#include "brevant/frame/maintab.h"
#include "brevant/frame/topbar.h"
#include "brevant/graphics/fontserver.h"
#include "platform/programpath.h"
#include "common/qmtime.h"

namespace {

using frametest::FrameTest;
using qmtest::WireRecord;

class MainWndConnection : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        ServeTabs({{0, "Home"}, {5, "Lighting"}});
        ServeHomeLayout({});
        LogInToController();
        wnd = MakeFrameWnd();
        ASSERT_EQ(wnd->BuildFrame(nullptr), 1);
    }
    // A record as it arrives from the controller, handed to the main window.
    void Deliver(const WireRecord& record) {
        const std::vector<std::uint8_t> bytes = record.Bytes();
        CQMMSG received(reinterpret_cast<const QMT_HEADER*>(bytes.data()));
        wnd->OnMessage(&received);
    }
    void Deliver(CQMMSG& record) { Deliver(WireRecord::From(record)); }
    std::vector<WireRecord> Since(std::size_t first) {
        const std::vector<WireRecord> all = controller.Received();
        return {all.begin() + static_cast<long>(std::min(first, all.size())), all.end()};
    }

    CMainWnd* wnd = nullptr;
};

TEST_F(MainWndConnection, ConnectSendsItsRequestsInOrderTheTopBarsLast) {
    const std::size_t first = controller.Received().size();
    wnd->OnConnectionChanged(1);
    ASSERT_TRUE(controller.WaitForRecord(CMainWnd::kMsgTopBarHello));
    // Records the frame sent while it was built can still be on their way; the link keeps
    // order, so the connect's own start with the first 29.
    const std::vector<WireRecord> sent = Since(first);
    auto start = std::find_if(sent.begin(), sent.end(), [](const WireRecord& r) { return r.messageId == 29; });
    std::vector<std::int16_t> ids;
    for (const WireRecord& r : std::vector<WireRecord>(start, sent.end())) {
        ids.push_back(r.messageId);
        if (r.messageId == 29) {
            EXPECT_EQ(r.data, (std::vector<std::uint8_t>{0x71, 0x01, 0x00, 0x00}));
        } else {
            EXPECT_TRUE(r.data.empty()) << r.messageId;
        }
        EXPECT_EQ(r.senderId, r.messageId == 9110 ? wnd->GetTopBar()->ID() : wnd->ID()) << r.messageId;
    }
    EXPECT_EQ(ids, (std::vector<std::int16_t>{29, 17504, 15503, 8146, 8110, 8267, 9110}));
    EXPECT_EQ(wnd->IsVersionCheckPending(), 1);
}

TEST_F(MainWndConnection, ALostLinkOnALocalPanelShowsTheConnectingScreen) {
    Animated([&] { wnd->OnConnectionChanged(0); });
    EXPECT_NE(wnd->GetConnectingScreen(), nullptr);
    EXPECT_EQ(wnd->GetExitRequest(), 0);
    Animated([&] { wnd->OnConnectionChanged(1); });
    EXPECT_EQ(wnd->GetConnectingScreen(), nullptr);
}

TEST_F(MainWndConnection, ALostRemoteLinkWarnsAndAsksToExit) {
    server.SetLoginMode(1);
    wnd->OnConnectionChanged(0);
    EXPECT_EQ(wnd->GetConnectingScreen(), nullptr);
    EXPECT_EQ(wnd->GetExitRequest(), 1);
    EXPECT_TRUE(debug.Contains(u"BREVANT: The Connection to the Remote System has been Shutdown unexpectedly"));
    server.SetLoginMode(0);
}

TEST_F(MainWndConnection, ConfigVersionsRebuildOnceAfterTheDelay) {
    for (int version : {7, 7, 8}) {
        CQMMSG record(wnd->ID(), 8268);
        record.PutInt(version);
        Deliver(record);
    }
    EXPECT_EQ(wnd->IsRebuildRequested(), 1);
    EXPECT_EQ(wnd->GetConfigVersion(), 8);
    wnd->OnConnectionChanged(1);  // the connect stamp: the rebuild waits 5 s from here
    ASSERT_TRUE(controller.WaitForRecord(CMainWnd::kMsgTopBarHello));  // the connect's own are in
    const std::size_t first = controller.Received().size();
    clock.Advance(4000);
    wnd->OnIdle(0);
    EXPECT_EQ(wnd->IsRebuildRequested(), 1);
    clock.Advance(1500);
    wnd->OnIdle(0);
    EXPECT_EQ(wnd->IsRebuildRequested(), 0);
    int tabLists = 0;
    for (const WireRecord& r : Since(first)) tabLists += r.messageId == 8146;
    EXPECT_EQ(tabLists, 1);
}

TEST_F(MainWndConnection, AClockThatCannotBeSetKeepsTheDifferenceInMinutes) {
    CQMTime ahead;
    ahead.AddMinutes(90);
    ahead.AddSeconds(40);
    CQMMSG record(wnd->ID(), 8111);
    record.PutTime(ahead);
    Deliver(record);
    EXPECT_EQ(g_nClockOffset, 90);
    EXPECT_EQ(wnd->IsClockKnown(), 1);
    CQMTime behind;
    behind.AddMinutes(-5);
    CQMMSG back(wnd->ID(), 8111);
    back.PutTime(behind);
    Deliver(back);
    EXPECT_EQ(g_nClockOffset, -5);
    g_nClockOffset = 0;
}

TEST_F(MainWndConnection, ATabListOfAnotherCountRebuildsTheFrame) {
    EXPECT_EQ(wnd->GetTopBar()->GetTabCount(), 2);
    Deliver(frametest::TabList(wnd->ID(), {{0, "Home"}, {5, "Lighting"}}));
    EXPECT_EQ(wnd->GetTopBar()->GetTabCount(), 2);
    Deliver(frametest::TabList(wnd->ID(), {{0, "Home"}, {5, "Lighting"}, {6, "Media"}}));
    ASSERT_NE(wnd->GetTopBar(), nullptr);
    EXPECT_EQ(wnd->GetTopBar()->GetTabCount(), 3);
    // Records too short for their fields and unknown ids change nothing.
    for (const WireRecord& bad : {WireRecord{wnd->ID(), 8147, {1, 2, 3}}, WireRecord{wnd->ID(), 8268, {}},
                                  WireRecord{wnd->ID(), 123, {}}, WireRecord{wnd->ID(), 8111, {1}},
                                  WireRecord{wnd->ID(), 31000, {9}}})
        Deliver(bad);
    EXPECT_EQ(wnd->GetTopBar()->GetTabCount(), 3);
    EXPECT_EQ(wnd->GetConfigVersion(), 0);
}

TEST_F(MainWndConnection, StatusEveryFiveSecondsAndTheLevelIs100) {
    EXPECT_EQ(wnd->GetLevel(), 100);
    const std::size_t first = controller.Received().size();
    for (int i = 0; i < 4; ++i) {
        clock.Advance(2600);
        wnd->OnIdle(0);
    }
    ASSERT_TRUE(controller.WaitForRecord(26));
    ASSERT_TRUE(controller.WaitForRecord(26));
    int reports = 0;
    for (const WireRecord& r : Since(first)) {
        if (r.messageId != 26) continue;
        ++reports;
        ASSERT_EQ(r.data.size(), 12u);
        EXPECT_EQ(r.data[4], 100);
    }
    EXPECT_EQ(reports, 2);
}

}  // namespace

namespace {

TEST_F(MainWndConnection, ARemoteKeyGoesDownAndUpToTheFocusWindow) {
    hosttest::Probe focus(nullptr, {0, 0, 10, 10}, hosttest::kRed, log, "focus");
    SetFocusWnd(&focus);
    CQMMSG record(wnd->ID(), 123);
    record.PutInt(0xC06F);
    Deliver(record);
    CQMMSG upOnly(wnd->ID(), 123);
    upOnly.PutInt(0x8000 | 104);
    Deliver(upOnly);
    SetFocusWnd(nullptr);
    EXPECT_EQ(log, (hosttest::Log{"focus keydown 49", "focus keyup 49", "focus keyup 27"}));
}

}  // namespace

namespace {

TEST_F(MainWndConnection, TheRefreshMessageForgetsTheVersionAndAsksForIt) {
    CQMMSG version(wnd->ID(), 8268);
    version.PutInt(7);
    Deliver(version);
    ASSERT_EQ(wnd->GetConfigVersion(), 7);
    const std::size_t first = controller.Received().size();
    CQMMSG refresh(wnd->ID(), CMainWnd::kMsgRefresh);
    refresh.PutInt(1);
    Deliver(refresh);
    EXPECT_EQ(wnd->GetConfigVersion(), 0);
    ASSERT_TRUE(controller.WaitForRecord(CMainWnd::kMsgConfigVersionRequest));
    const std::vector<WireRecord> after = Since(first);
    EXPECT_EQ(std::count_if(after.begin(), after.end(),
                            [](const WireRecord& r) { return r.messageId == CMainWnd::kMsgConfigVersionRequest; }),
              1);
}

// The controller's notice for a tablet that loses or gets power: the dark panel wakes and shows
// the text, white on black across the screen, for five seconds, then its pages again.
TEST_F(MainWndConnection, TheTabletPowerNoticeWakesThePanelAndShowsItsTextForFiveSeconds) {
    CFontServer system;
    system.EnumerateFamilies();
    g_pFontServer = &system;
    controller.OnRequest(CFontServer::kMsgFontFile, [](const WireRecord& request) {
        return std::vector<WireRecord>{{request.senderId, 13, {}}};  // no font file: refused
    });
    CQMMSG off(wnd->ID(), 121);
    off.PutInt(0);
    Deliver(off);
    ASSERT_EQ(wnd->GetDisplayState(), CMainWnd::kDisplayOff);
    const std::uint32_t sent = platform::TickCount();
    CQMMSG notice(wnd->ID(), CMainWnd::kMsgTabletPower);
    notice.PutString(CQMString("Running on battery"));
    controller.SendNow(qmtest::Frame({WireRecord::From(notice)}));
    ASSERT_TRUE(PumpUntil([&] { return debug.Contains(u"ID Tablet Power Display"); }));
    EXPECT_EQ(wnd->GetDisplayState(), CMainWnd::kDisplayNormal);
    EXPECT_GE(platform::TickCount() - sent, 5000u);
    // Black to the edges, the text across the middle.
    EXPECT_EQ(ScreenAt(0, 0), 0);
    EXPECT_EQ(ScreenAt(wnd->GetWidth() - 1, wnd->GetHeight() - 1), 0);
    int white = 0;
    for (int x = 0; x < wnd->GetWidth(); ++x)
        for (int y = wnd->GetHeight() / 2 - 16; y < wnd->GetHeight() / 2 + 16; ++y) white += ScreenAt(x, y) == 0xFFFF;
    EXPECT_GT(white, 50);
    EXPECT_TRUE(wnd->HasDirtyRegion()) << "painted again afterwards";
    g_pFontServer = nullptr;
}

// The install step: the running program becomes the backup copy (its name ending in "__"), the
// browser program goes, and the next periodic pass opens the updater page as for a mismatch.
TEST_F(MainWndConnection, TheInstallStepKeepsTheProgramAsItsBackupAndOpensTheUpdater) {
    platform::OverrideProgramPath(u"\\Program Files\\brevant.exe");
    root.WriteFile("Program Files/brevant", "the running program");
    root.WriteFile("Program Files/brevant.e__", "an older backup");
    root.WriteFile("Program Files/zivu", "the browser");
    controller.SendNow(qmtest::Frame({{wnd->ID(), CMainWnd::kMsgInstallStep, {}}}));
    ASSERT_TRUE(PumpUntil([&] { return root.ReadFile("Program Files/brevant.e__") == "the running program"; }));
    EXPECT_FALSE(std::filesystem::exists(root.Path() / "Program Files/brevant"));
    EXPECT_FALSE(std::filesystem::exists(root.Path() / "Program Files/zivu"));
    EXPECT_EQ(wnd->IsVersionCheckPending(), 1);
    platform::OverrideProgramPath(u"");
}

// The tab the controller names once the display went dark is shown under it; an awake panel
// stays where its user is.
TEST_F(MainWndConnection, TheTabToShowAfterWakingIsSelectedOnlyWhileThePanelSleeps) {
    CQMMSG lighting(wnd->ID(), CMainWnd::kMsgShowTab);
    lighting.PutInt(5);
    lighting.PutInt(0);
    Deliver(lighting);
    ASSERT_NE(wnd->GetTopBar()->GetCurrentTab(), nullptr);
    EXPECT_NE(wnd->GetTopBar()->GetCurrentTab()->GetType(), 5005) << "awake: not followed";
    CQMMSG off(wnd->ID(), 121);
    off.PutInt(0);
    Deliver(off);
    controller.SendNow(qmtest::Frame({WireRecord::From(lighting)}));
    // The bar slides to the tab under the dark screen, on the moving clock.
    Animated([&] {
        EXPECT_TRUE(PumpUntil([&] {
            CMainTab* tab = wnd->GetTopBar()->GetCurrentTab();
            return tab && tab->GetType() == 5005;
        }));
    });
    EXPECT_EQ(wnd->GetDisplayState(), CMainWnd::kDisplayOff);
}

TEST_F(MainWndConnection, ThePowerDisplayMessageSwitchesTheBacklight) {
    CQMMSG off(wnd->ID(), 121);
    off.PutInt(0);
    Deliver(off);
    EXPECT_EQ(wnd->GetDisplayState(), CMainWnd::kDisplayOff);
    CQMMSG on(wnd->ID(), 121);
    on.PutInt(1);
    Deliver(on);
    EXPECT_EQ(wnd->GetDisplayState(), CMainWnd::kDisplayNormal);
}

}  // namespace

namespace {

TEST_F(MainWndConnection, TheRepeatedSoundPlaysAgainEachIntervalUntilItsCount) {
    CQMMSG sound(wnd->ID(), CMainWnd::kMsgRepeatSound);
    sound.PutString(CQMString("DOORBELL"));
    sound.PutInt(2);
    sound.PutInt(1000);
    Deliver(sound);
    EXPECT_EQ(wnd->GetSoundPlays(), 0);
    clock.Advance(900);
    wnd->OnIdle(0);
    EXPECT_EQ(wnd->GetSoundPlays(), 0);
    for (int i = 0; i < 5; ++i) {
        clock.Advance(1001);
        wnd->OnIdle(0);
    }
    EXPECT_EQ(wnd->GetSoundPlays(), 2);
    wnd->OnConnectionChanged(1);  // a new link forgets it
    EXPECT_EQ(wnd->GetSoundPlays(), 0);
}

}  // namespace
