// The watchdog with the real gateway and core library, installed and updated as on a controller.
#include <gtest/gtest.h>

#include "monitor/tests/watchdogfixture.h"

namespace {

namespace fs = std::filesystem;

struct RealGatewayTest : WatchdogFixture {
    RealGatewayTest() { root.WriteFile("house.json", "{}"); }

    bool Traced(const std::string& text) const {
        return qmtest::WaitUntil([&] { return root.ReadFile("trace.log").find(text) != std::string::npos; });
    }
    // The real gateway answers within its idle pass; an answer already taken in the pass that
    // asked leaves nothing to wait for, so the wait is short and its outcome is not the point.
    void SecondWithTimeToAnswer() {
        ASSERT_TRUE(Second());
        watchdog->WaitForMessage(500);
    }
};

TEST_F(RealGatewayTest, TheGatewayAnswersAndIsNeverKilled) {
    fs::copy_file(QM_GATEWAY, Installed("gateway"));
    fs::copy_file(QM_VARKEL, Installed("libvarkel.so"));
    Begin();
    ASSERT_TRUE(Second());
    ASSERT_TRUE(Traced("started: 0 components")) << root.ReadFile("trace.log");
    const int pid = watchdog->GatewayProcessId();
    for (int i = 0; i < 240; ++i) ASSERT_NO_FATAL_FAILURE(SecondWithTimeToAnswer());
    EXPECT_EQ(watchdog->GatewayProcessId(), pid);
    EXPECT_TRUE(watchdog->Running());
    EXPECT_FALSE(console.Shows("not responding"));
}

// The installed files cannot run at all: only the updates make a controller that starts.
TEST_F(RealGatewayTest, UpdatesMakeTheInstalledControllerBeforeItsFirstStart) {
    Put("gateway", Program("old"));
    Put("libvarkel.so", Library("old"));
    Put("DRIVERS/varkeltest.so", Library("old"));
    fs::copy_file(QM_GATEWAY, Installed("_gateway"));
    fs::copy_file(QM_VARKEL, Installed("_libvarkel.so"));
    fs::copy_file(QM_TEST_PLUGIN, Installed("DRIVERS/_varkeltest.so"));
    Begin();
    ASSERT_TRUE(Second());
    EXPECT_TRUE(console.Shows("T:(G): Success\n"));
    ASSERT_TRUE(Traced("1 plug-ins loaded")) << root.ReadFile("trace.log") << console.Text();
    EXPECT_FALSE(fs::exists(Installed("_gateway")));
}

}  // namespace
