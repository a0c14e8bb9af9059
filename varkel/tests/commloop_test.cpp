// A comm loop of its own: real threads run it until shut down; stepping runs it pause by pause.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "common/qmtime.h"
#include "varkel/commloop.h"
#include "varkel/generalcommthread.h"

namespace {

// Runs a small endless job through CCommLoop in both modes: on a thread of its own until stopped,
// and in steps where each CommPass lets it go on to its next QMSleep.
class CountingLoop : public CGeneralCommThread {
public:
    int Run() override {
        while (!ShutDownFlag()) {
            ++passes;
            QMSleep(1);
        }
        ended = true;
        return 0;
    }
    // Atomic because the job writes them on the loop's thread while the test reads them.
    std::atomic<int> passes{0};
    std::atomic<bool> ended{false};
};

TEST(CommLoop, RunsUntilStoppedOnItsOwnThread) {
    CountingLoop comm;
    CCommLoop loop(comm);
    loop.Start();
    // With a thread of its own there is nothing to step.
    EXPECT_FALSE(loop.CommPass());
    for (int i = 0; i < 5000 && comm.passes < 3; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_GE(comm.passes, 3);
    loop.Stop();
    EXPECT_TRUE(comm.ended);
    EXPECT_TRUE(comm.ShutDownFlag());
}

TEST(CommLoop, StepsOnePausePerCommPass) {
    CountingLoop comm;
    CCommLoop loop(comm);
    loop.StartStepping();
    // Starting alone runs nothing yet.
    EXPECT_EQ(comm.passes, 0);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(loop.CommPass());
    EXPECT_EQ(comm.passes, 3);
    loop.Stop();
    EXPECT_TRUE(comm.ended);
}

}  // namespace
