// Threads the drivers start: each handle is waited for on the process clock and closed on its own.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "platform/clock.h"
#include "varkel/runtime/qmevent.h"
#include "varkel/runtime/qmthread.h"

namespace {

int RunUntilSet(void* argument) {
    static_cast<CQMEvent*>(argument)->Wait(kQMWaitForever);
    return 0;
}

TEST(QMThreadTest, AHandleIsWaitedForWithATimeOutOnTheClockAndThenClosed) {
    platform::FakeClock clock;
    CQMEvent stop(true);
    CQMThread* thread = QMCreateThread(RunUntilSet, &stop, "Worker");
    ASSERT_NE(thread, nullptr);
    std::atomic<int> waited{-1};
    std::thread waiter([&] { waited = QMWaitThread(thread, 5000) ? 1 : 0; });
    // The wait may begin after any one step: the clock moves on until it has ended.
    while (waited.load() < 0) {
        clock.Advance(5000);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    waiter.join();
    EXPECT_EQ(waited.load(), 0);
    EXPECT_TRUE(QMThreadRunning(thread));

    stop.Set();
    EXPECT_TRUE(QMWaitThread(thread, kQMWaitForever));
    QMCloseThread(thread);
    QMJoinThreads();
}

TEST(QMThreadTest, ARunningThreadClosedEarlyIsJoinedWithTheRest) {
    CQMEvent stop(true);
    CQMThread* thread = QMCreateThread(RunUntilSet, &stop, "Worker");
    QMCloseThread(thread);
    stop.Set();
    QMJoinThreads();
    SUCCEED();
}

int NoteName(void* argument) {
    *static_cast<std::string*>(argument) = QMCurrentThreadName();
    return 0;
}

TEST(QMThreadTest, AThreadReadsTheNameItWasStartedWith) {
    std::string name;
    CQMThread* thread = QMCreateThread(NoteName, &name, "StreamPlayer");
    ASSERT_NE(thread, nullptr);
    QMJoinThread(thread);
    EXPECT_EQ(name, "StreamPlayer");
    EXPECT_STREQ(QMCurrentThreadName(), "");
}

}  // namespace
