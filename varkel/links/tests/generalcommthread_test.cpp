// A component that is its own link: real threads run it until shut down; stepping runs it pause
// by pause.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "common/qmtime.h"
#include "varkel/links/generalcommthread.h"

namespace {

class CountingLoop : public CGeneralCommThread {
public:
    int ThreadProcedure() override {
        while (!ShutDownFlag()) {
            ++passes;
            QMSleep(1);
        }
        ended = true;
        return 0;
    }
    std::atomic<int> passes{0};
    std::atomic<bool> ended{false};
};

TEST(GeneralCommThread, RunsUntilStoppedOnItsOwnThread) {
    CountingLoop comm;
    comm.StartThread(false);
    EXPECT_FALSE(comm.StepThread());
    for (int i = 0; i < 5000 && comm.passes < 3; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_GE(comm.passes, 3);
    comm.StopThread();
    EXPECT_TRUE(comm.ended);
    EXPECT_TRUE(comm.ShutDownFlag());
}

TEST(GeneralCommThread, StepsOnePausePerCommPass) {
    CountingLoop comm;
    comm.StartThread(true);
    EXPECT_EQ(comm.passes, 0);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(comm.StepThread());
    EXPECT_EQ(comm.passes, 3);
    comm.StopThread();
    EXPECT_TRUE(comm.ended);
}

}  // namespace

TEST(GeneralCommThread, WaitStopThreadStopsAndWaitsForTheThread) {
    CountingLoop comm;
    EXPECT_EQ(comm.WaitStopThread(10000), 1);  // never started
    comm.StartThread(false);
    EXPECT_EQ(comm.WaitStopThread(10000), 1);
    EXPECT_TRUE(comm.ended);
    EXPECT_EQ(comm.WaitStopThread(10000), 1);  // once ended, again at once
}
