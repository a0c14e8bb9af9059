#include "monitor/watchdog.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "monitor/tests/errorlogreader.h"
#include "monitor/tests/watchdogfixture.h"

namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;

TEST(ElapsedTicks, CountsAcrossTheWrapOneShort) {
    const struct {
        std::uint32_t now, mark, elapsed;
    } cases[] = {{5000, 1000, 4000}, {1000, 1000, 0}, {5, 0xFFFFFFFEu, 6}, {0, 0xFFFFFFFFu, 0}, {180000, 0xFFFFFFFFu, 180000}};
    for (const auto& c : cases) EXPECT_EQ(ElapsedTicks(c.now, c.mark), c.elapsed) << c.now << " " << c.mark;
}

struct WatchdogTest : WatchdogFixture {
    WatchdogTest() { InstallGateway(QM_FAKE_GATEWAY, "answer"); }
};

// Each case runs once from an ordinary tick and once with the counter wrapping inside the run.
struct WatchdogClockTest : WatchdogTest, ::testing::WithParamInterface<std::uint32_t> {};
INSTANTIATE_TEST_SUITE_P(StartTicks, WatchdogClockTest, ::testing::Values(1000u, 0xFFFFFFFFu - 90000u));

TEST_P(WatchdogClockTest, AGatewayThatAnswersIsNeverKilled) {
    Begin(GetParam());
    ASSERT_TRUE(Second());
    ASSERT_TRUE(GatewayUp(1));
    const int pid = watchdog->GatewayProcessId();
    // A little more than a second apart, so that the pass across the wrap, counted one short,
    // still asks.
    for (int i = 0; i < 400; ++i) ASSERT_NO_FATAL_FAILURE(SecondAsked(1001));
    EXPECT_EQ(watchdog->GatewayProcessId(), pid);
    EXPECT_EQ(Starts(), 1);
    EXPECT_FALSE(console.Shows("not responding"));
}

TEST_P(WatchdogClockTest, ASilentGatewayIsKilledAfterItsGraceTimeAndStartedAgainWithTheUpdates) {
    Put("mode", "silent");
    Begin(GetParam());
    ASSERT_TRUE(Second());
    ASSERT_TRUE(GatewayUp(1));
    const int pid = watchdog->GatewayProcessId();
    Put("_libvarkel.so", Library("new core"));  // arrive while it runs: installed only once it is stopped
    fs::copy_file(QM_FAKE_GATEWAY, Installed("_gateway"));
    for (int i = 0; i < 180; ++i) ASSERT_TRUE(Second());
    EXPECT_EQ(watchdog->GatewayProcessId(), pid);
    EXPECT_TRUE(fs::exists(Installed("_libvarkel.so")));
    EXPECT_FALSE(console.Shows("not responding"));

    ASSERT_TRUE(Second());  // more than 180 s of run time and more than 30 s without an answer
    EXPECT_TRUE(console.Shows("T:(G): Gateway not responding, calling TerminateProcess()\nT:(G): OK\n"));
    EXPECT_TRUE(ProcessGone(pid));
    EXPECT_NE(watchdog->GatewayProcessId(), pid);
    EXPECT_EQ(Get("libvarkel.so"), Library("new core"));
    EXPECT_FALSE(fs::exists(Installed("_gateway")));
    EXPECT_TRUE(GatewayUp(2));
    EXPECT_THAT(ErrorLogTexts(), ElementsAre("Startup", "Starting GATEWAY.EXE", "Gateway not Responsive", "New QM_CORE Found",
                                             "Rename VARKEL Success", "New Gateway Found", "Rename GATEWAY.EXE Success",
                                             "Starting GATEWAY.EXE"));
}

TEST_F(WatchdogTest, AGatewayThatFallsSilentIsKilledAfterThirtySecondsWithoutAnswer) {
    Begin();
    ASSERT_TRUE(Second());
    ASSERT_TRUE(GatewayUp(1));
    for (int i = 0; i < 199; ++i) ASSERT_NO_FATAL_FAILURE(SecondAsked());
    const std::uint32_t lastAsked = platform::TickCount();
    ASSERT_NO_FATAL_FAILURE(SecondAsked());  // the last question it answers
    Put("mode", "silent");
    const int pid = watchdog->GatewayProcessId();
    std::uint32_t passStart = lastAsked;
    while (!console.Shows("not responding") && ElapsedTicks(passStart, lastAsked) < 60000) {
        passStart = platform::TickCount();
        ASSERT_TRUE(Second());
    }
    // Its answer is taken in the pass that asked or in the next one, and passes after the grace
    // time are 1.1 s apart (the mutex check waits): the kill comes in the first pass more than
    // 30 s after that.
    EXPECT_GT(ElapsedTicks(passStart, lastAsked), CWatchdog::kSilenceMs);
    EXPECT_LE(ElapsedTicks(passStart, lastAsked), CWatchdog::kSilenceMs + 2 * 1100);
    EXPECT_TRUE(ProcessGone(pid));
}

TEST_F(WatchdogTest, ABusyReportEveryMinuteKeepsASilentGatewayAlive) {
    Put("mode", "busy");
    Begin();
    ASSERT_TRUE(Second());
    ASSERT_TRUE(GatewayUp(1));
    for (int i = 0; i < 400; ++i) ASSERT_NO_FATAL_FAILURE(SecondAsked());
    EXPECT_FALSE(console.Shows("not responding"));
    EXPECT_TRUE(console.Shows("T:(G): Gateway EnterBusyState\r\n"));
    EXPECT_EQ(Starts(), 1);
}

TEST_F(WatchdogTest, AGatewayThatExitedIsStartedAgainWhenItsMutexIsFoundFree) {
    Put("mode", "exit");
    Begin();
    ASSERT_TRUE(Second());
    ASSERT_TRUE(GatewayUp(1));
    ASSERT_TRUE(qmtest::WaitUntil(GatewayMutexFree));
    for (int i = 0; i < 180; ++i) ASSERT_TRUE(Second());  // within its grace time nobody looks
    EXPECT_EQ(Starts(), 1);
    ASSERT_TRUE(Second());
    EXPECT_TRUE(GatewayUp(2));
    EXPECT_FALSE(console.Shows("not responding"));
}

TEST_F(WatchdogTest, TheFirstStartComesAfterASecondAndAFailedStartIsTriedAgain) {
    fs::remove(Installed("gateway"));
    Begin();
    EXPECT_EQ(console.Text(), "Starting MONITOR:\nPress F12 to exit...\nPress F6 to Track memory usage\nMemory Tracking disabled\n");
    ASSERT_TRUE(Second());
    EXPECT_TRUE(console.Shows("T:(G): Trying to start C:\\QUILLMONT\\GATEWAY.EXE: 03/29 at 13:40:10 : "
                              "T:(G): Error Starting GATEWAY : ERROR = 2\n"));
    EXPECT_FALSE(watchdog->Running());
    InstallGateway(QM_FAKE_GATEWAY, "answer");
    ASSERT_TRUE(Second());
    EXPECT_TRUE(console.Shows("03/29 at 13:40:11 : T:(G): Success\n"));
    EXPECT_TRUE(watchdog->Running());
    EXPECT_TRUE(GatewayUp(1));
}

TEST_F(WatchdogTest, F6OrAtTogglesMemoryTrackingAndTheKeyPrefixEndsTheMonitor) {
    fs::remove(Installed("gateway"));
    Begin();
    console.Type('@');
    ASSERT_TRUE(Second());
    EXPECT_TRUE(watchdog->MemoryTracking());
    EXPECT_TRUE(console.Shows("T:(G): \nMemory Tracking enabled.  Press F6 to disable\n"));
    console.Type(0);  // F6 comes as 0, then 64
    console.Type(64);
    ASSERT_TRUE(Second());
    ASSERT_TRUE(Second());
    EXPECT_FALSE(watchdog->MemoryTracking());
    EXPECT_TRUE(console.Shows("T:(G): \nMemory Tracking disabled. Press F6 to enable\n"));
    console.Type(224);
    EXPECT_FALSE(Second());
}

TEST_F(WatchdogTest, TheQuitMessageEndsTheLoopAndTheGatewayKeepsRunning) {
    Begin();
    ASSERT_TRUE(Second());
    ASSERT_TRUE(GatewayUp(1));
    ASSERT_TRUE(platform::PostToThread(watchdog->ThreadId(), {CWatchdog::kQuit, 0, 0}));
    EXPECT_FALSE(Second());
    watchdog->Leave();
    EXPECT_TRUE(console.Shows("T:(G): \nShutting down...\n"));
    EXPECT_FALSE(GatewayMutexFree());
}

TEST_F(WatchdogTest, OnlyOneMonitorAndAHeldShutdownMutexEndsItAtOnce) {
    platform::NamedMutex other("MonitorMutex");
    ASSERT_TRUE(other.Lock(0));
    CWatchdog second(console);
    EXPECT_FALSE(second.TakeMonitorMutex());
    other.Unlock();

    platform::NamedMutex shutdown("ShutdownMonitorMutex");
    ASSERT_TRUE(shutdown.Lock(0));
    CWatchdog watchdogThatLeaves(console);
    ASSERT_TRUE(watchdogThatLeaves.TakeMonitorMutex());
    EXPECT_FALSE(watchdogThatLeaves.Start());
    EXPECT_TRUE(console.Shows("T:(G): ShutdownMutex signalled: exiting...\n"));
    EXPECT_THAT(ErrorLogTexts(), ElementsAre("Startup", "ShutDownMutex"));
}

}  // namespace
