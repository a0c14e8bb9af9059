// The stopwatch on the fake clock: set back before its start, and across the tick counter's wrap.
#include <gtest/gtest.h>

#include "platform/clock.h"
#include "varkel/runtime/qmtimer.h"

namespace {

TEST(QMTimer, ANegativeElapsedTimeShowsZeroUntilItHasPassed) {
    platform::FakeClock clock;
    CQMTimer timer;
    timer.SetElapsed(-2000);
    clock.Advance(1999);
    EXPECT_EQ(timer.Elapsed(), 0u);
    clock.Advance(801);
    EXPECT_EQ(timer.Elapsed(), 800u);
    timer.Restart();
    clock.Advance(5);
    EXPECT_EQ(timer.Elapsed(), 5u);
    timer.SetElapsed(700);
    EXPECT_EQ(timer.Elapsed(), 700u);
}

TEST(QMTimer, CountsAcrossTheTickCountersWrap) {
    platform::FakeClock clock;
    clock.Advance(0xFFFFFFFFu - platform::TickCount() - 10);
    CQMTimer timer;
    timer.SetElapsed(-20);
    clock.Advance(50);
    EXPECT_EQ(timer.Elapsed(), 30u);
}

}  // namespace
