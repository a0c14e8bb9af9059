#include "tessel/mainloop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "platform/programwindow.h"
#include "tessel/brevantprogram.h"
#include "tessel/tests/tesselfixture.h"
#include "tests/support/childprocess.h"

namespace tesseltest {
namespace {

std::vector<std::int32_t> Ints(const qmtest::WireRecord& record) {
    std::vector<std::int32_t> ints;
    for (std::size_t at = 0; at + 4 <= record.data.size(); at += 4) {
        std::int32_t value;
        std::memcpy(&value, record.data.data() + at, 4);
        ints.push_back(value);
    }
    return ints;
}

TEST_F(TesselTest, MissingBrevantIsFetchedAndStartedWithTheSystemName) {
    ServeFile(FileBytes(StubPath(2)));
    ServeVersion("5.5.115.2");
    ASSERT_TRUE(loop.Pass());
    qmtest::WireRecord request;
    ASSERT_TRUE(controller.WaitForRecord(8130, &request));
    EXPECT_EQ(Ints(request), (std::vector<std::int32_t>{2, 6, 369}));  // 800 x 480, x86 panel, protocol
    EXPECT_EQ(Requests(8128), 0);                                       // fetched without asking the version
    ASSERT_TRUE(WaitForStarts(1));
    EXPECT_EQ(BrevantStarts()[0], "/NAME:Lakeside");
    EXPECT_EQ(InstalledBrevant(), FileBytes(StubPath(2)));
    EXPECT_TRUE(Logged("BREVANT.EXE Started OK"));

    // While it runs the monitor hides, holds no link and asks nothing.
    ASSERT_TRUE(loop.Pass());
    EXPECT_FALSE(CTesselWnd::Live()->Window()->IsVisible());
    EXPECT_TRUE(Logged("Hiding TESSEL"));
    EXPECT_FALSE(server.IsConnected());
    ASSERT_TRUE(loop.Pass());
    EXPECT_EQ(Requests(8128), 0);
}

TEST_F(TesselTest, VersionMismatchDownloadsAgainAndTheNextPassLaunches) {
    InstallBrevant(1);
    ServeVersion("5.5.115.2");
    ServeFile(FileBytes(StubPath(2)));
    ASSERT_TRUE(loop.Pass());
    EXPECT_TRUE(Logged("Wrong version, loading..."));
    EXPECT_TRUE(Logged("Success"));
    EXPECT_EQ(InstalledBrevant(), FileBytes(StubPath(2)));
    EXPECT_TRUE(BrevantStarts().empty());  // a download does not launch

    ASSERT_TRUE(loop.Pass());
    EXPECT_TRUE(Logged("OK to start: launching..."));
    ASSERT_TRUE(WaitForStarts(1));
    EXPECT_EQ(BrevantStarts()[0], "/NAME:Lakeside");
}

TEST_F(TesselTest, FailedDownloadKeepsTheOldProgramAndBacksOff) {
    InstallBrevant(1);
    ServeVersion("5.5.115.2");
    const std::string notAProgram = "this is no program of this machine";
    ServeFile(std::vector<std::uint8_t>(notAProgram.begin(), notAProgram.end()));
    ASSERT_TRUE(loop.Pass());
    EXPECT_TRUE(Logged("Error Loading Brevant"));
    EXPECT_EQ(InstalledBrevant(), FileBytes(StubPath(1)));
    EXPECT_FALSE(std::filesystem::exists(root.Path() / "_brevant"));
    EXPECT_EQ(Requests(8130), 1);

    for (int i = 0; i < 5; ++i) ASSERT_TRUE(loop.Pass());
    EXPECT_EQ(Requests(8130), 1);  // the next attempt waits
    clock.Advance(DownloadBackoff::kFirstWaitMs);
    ASSERT_TRUE(loop.Pass());
    EXPECT_EQ(Requests(8130), 2);
}

// The controller names a version that the file it serves does not carry: once loaded, the
// versions still differ, and the next load waits out the back-off instead of following at once.
TEST_F(TesselTest, AVersionStillWrongAfterLoadingWaitsBeforeLoadingAgain) {
    InstallBrevant(1);
    ServeVersion("5.5.115.9");
    ServeFile(FileBytes(StubPath(2)));
    auto mismatches = [&] {
        const auto log = Log();
        return std::count(log.begin(), log.end(), "Wrong version, loading...");
    };
    ASSERT_TRUE(loop.Pass());
    EXPECT_EQ(InstalledBrevant(), FileBytes(StubPath(2)));
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(loop.Pass());
    EXPECT_EQ(Requests(8130), 1);
    EXPECT_EQ(mismatches(), 1);
    clock.Advance(DownloadBackoff::kFirstWaitMs);
    ASSERT_TRUE(loop.Pass());
    EXPECT_EQ(Requests(8130), 2);
    EXPECT_EQ(mismatches(), 2);
    EXPECT_TRUE(BrevantStarts().empty());
}

TEST_F(TesselTest, HeldShutdownMutexStopsTheRestarting) {
    InstallBrevant(1);
    state.firstConnection = 0;
    qmtest::ChildProcess brevant(StubPath(1), {"/NAME:Lakeside"});
    ASSERT_TRUE(WaitForStarts(1));
    platform::NamedMutex shutdown(kShutdownMutexName);
    ASSERT_TRUE(shutdown.Lock(0));
    ASSERT_TRUE(loop.Pass());
    EXPECT_TRUE(Logged("ShutdownMutex"));
    EXPECT_EQ(state.monitorMode, 0);
    EXPECT_FALSE(server.IsConnected());

    StopBrevant();
    ServeVersion("5.5.115.1");
    ASSERT_TRUE(qmtest::WaitUntil([&] {
        clock.Advance(600);  // the next discovery ping is due
        return loop.Pass() && server.IsConnected();
    }));
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(loop.Pass());
    EXPECT_TRUE(CTesselWnd::Live()->Window()->IsVisible());
    EXPECT_TRUE(Logged("Restoring TESSEL"));
    EXPECT_EQ(Requests(8128), 0);
    EXPECT_EQ(BrevantStarts().size(), 1u);
}

TEST_F(TesselTest, WithMonitorModeOffAMissingProgramWaitsForTheMenu) {
    state.firstConnection = 0;
    state.monitorMode = 0;
    ServeVersion("5.5.115.2");
    ServeFile(FileBytes(StubPath(2)));
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(loop.Pass());
    EXPECT_EQ(Requests(8130), 0);
    CTesselWnd::Live()->Window()->Post(platform::kWmCommand, CTesselWnd::kCmdGetBrevant);
    ASSERT_TRUE(loop.Pass());
    EXPECT_EQ(InstalledBrevant(), FileBytes(StubPath(2)));
}

TEST_F(TesselTest, DestroyPostedByAnotherProgramEndsTheLoop) {
    state.firstConnection = 0;
    state.monitorMode = 0;
    ASSERT_TRUE(platform::FindProgramWindow("CTesselWnd", u"zqLauncher: Tap Below for Options"));
    qmtest::ChildProcess other([] { return platform::PostToWindowClass("CTesselWnd", platform::kWmDestroy, 0, 0) ? 0 : 1; });
    ASSERT_EQ(other.Wait(), 0);
    EXPECT_FALSE(loop.Pass());
    EXPECT_EQ(CTesselWnd::Live(), nullptr);
    platform::WindowMessage quit;
    ASSERT_TRUE(platform::PeekWindowMessage(quit));
    EXPECT_EQ(quit.message, platform::kWmQuit);
}

}  // namespace
}  // namespace tesseltest
