// The monitor program itself, run as a real process on the real clock.
#include <gtest/gtest.h>
#include <signal.h>

#include <string>

#include "monitor/tests/errorlogreader.h"
#include "monitor/tests/installfixture.h"
#include "platform/namedmutex.h"
#include "platform/processcontrol.h"
#include "tests/support/childprocess.h"
#include "tests/support/waituntil.h"

namespace {

struct MonitorProgramTest : InstallFixture {
    // The monitor with its console written to a file of the root.
    std::unique_ptr<qmtest::ChildProcess> StartMonitor() const {
        return std::make_unique<qmtest::ChildProcess>(
            "/bin/sh", std::vector<std::string>{"-c", "exec \"$0\" > \"$1\" < /dev/null", QM_MONITOR,
                                                (root.Path() / "console.txt").string()});
    }
    std::string Console() const { return root.ReadFile("console.txt"); }
    bool ConsoleShows(const std::string& text) const {
        return qmtest::WaitUntil([&] { return Console().find(text) != std::string::npos; });
    }
};

TEST_F(MonitorProgramTest, ASecondMonitorEndsAtOnceWithoutAWord) {
    platform::NamedMutex first("MonitorMutex");
    ASSERT_TRUE(first.Lock(0));
    auto second = StartMonitor();
    EXPECT_EQ(second->Wait(), 0);
    EXPECT_EQ(Console(), "");
    EXPECT_TRUE(ErrorLogTexts().empty());
}

TEST_F(MonitorProgramTest, ClosingTheConsoleEndsTheMonitor) {
    auto monitor = StartMonitor();
    ASSERT_TRUE(ConsoleShows("Memory Tracking disabled\n"));
    ::kill(monitor->Pid(), SIGHUP);
    EXPECT_EQ(monitor->Wait(), 0);
    EXPECT_TRUE(ConsoleShows("T:(G): \nShutting down...\n"));
    ASSERT_FALSE(ErrorLogTexts().empty());
    EXPECT_EQ(ErrorLogTexts().front(), "Startup");
}

// A third program that takes the shutdown mutex and keeps it stops the monitor, not the gateway.
TEST_F(MonitorProgramTest, HoldingTheShutdownMutexStopsTheMonitorAndLeavesTheGatewayRunning) {
    std::filesystem::copy_file(QM_FAKE_GATEWAY, Installed("gateway"));
    Put("mode", "answer");
    auto monitor = StartMonitor();
    ASSERT_TRUE(qmtest::WaitUntil([&] { return !Get("starts").empty(); }));  // its first start, after a second
    const int gateway = std::stoi(Get("starts"));
    platform::NamedMutex shutdown("ShutdownMonitorMutex");
    ASSERT_TRUE(shutdown.Lock(5000));
    EXPECT_EQ(monitor->Wait(), 0);
    EXPECT_TRUE(ConsoleShows("T:(G): ShutdownMutex signalled: exiting...\nT:(G): \nShutting down...\n"));
    EXPECT_TRUE(std::filesystem::exists("/proc/" + std::to_string(gateway)));
    EXPECT_EQ(ErrorLogTexts().back(), "ShutDownMutex");
    platform::KillProcess(gateway);
}

}  // namespace
