// The drivers' events: automatic and manual reset, and waits that the fake clock ends.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/clock.h"
#include "platform/waitguard.h"
#include "varkel/runtime/qmevent.h"

namespace {

TEST(QMEventTest, AnAutomaticEventWakesOneWaitAndAManualOneStaysSet) {
    platform::FakeClock clock;
    CQMEvent automatic;
    automatic.Set();
    EXPECT_TRUE(automatic.Wait(0));
    EXPECT_FALSE(automatic.Wait(0));  // the wait cleared it
    CQMEvent manual(true, true);
    EXPECT_TRUE(manual.Wait(0));
    EXPECT_TRUE(manual.Wait(0));
    manual.Reset();
    EXPECT_FALSE(manual.Wait(0));
}

TEST(QMEventTest, AWaitEndsWhenTheClockPassesItsTimeOrWhenTheEventIsSet) {
    platform::FakeClock clock;
    CQMEvent event;
    const std::uint32_t since = platform::TickCount();
    std::atomic<int> result{-1};
    std::thread waiter([&] { result = event.WaitSince(since, 30000) ? 1 : 0; });
    clock.Advance(29999);
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(result.load(), -1);
    clock.Advance(1);
    waiter.join();
    EXPECT_EQ(result.load(), 0);

    std::thread signalled([&] { result = event.Wait(180000) ? 1 : 0; });
    event.Set();
    signalled.join();
    EXPECT_EQ(result.load(), 1);
}

TEST(QMEventTest, ASetOfAnAutomaticEventWakesOneOfTwoWaiters) {
    platform::FakeClock clock;
    CQMEvent event;
    std::atomic<int> woken{0}, timedOut{0};
    const std::uint32_t since = platform::TickCount();
    auto wait = [&] { (event.WaitSince(since, 10000) ? woken : timedOut)++; };
    std::thread first(wait), second(wait);
    event.Set();
    for (int i = 0; i < 2000 && woken.load() == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(woken.load(), 1);
    EXPECT_EQ(timedOut.load(), 0);
    clock.Advance(10000);
    first.join();
    second.join();
    EXPECT_EQ(woken.load(), 1);
    EXPECT_EQ(timedOut.load(), 1);
}

// The pause of another thread waits for the clock like the wait does and never moves it, so it
// cannot run out the wait's time.
TEST(QMEventTest, AnotherThreadsPauseNeitherMovesTheClockNorEndsAWait) {
    platform::FakeClock clock;
    CQMEvent event;
    const std::uint32_t start = platform::TickCount();
    std::atomic<int> result{-1};
    std::atomic<bool> paused{false};
    std::thread waiter([&] { result = event.WaitSince(start, 10000) ? 1 : 0; });
    std::thread sleeper([&] {
        platform::Sleep(10000);
        paused = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(platform::TickCount(), start);
    clock.Advance(9999);
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(result.load(), -1);
    EXPECT_FALSE(paused.load());
    clock.Advance(1);
    waiter.join();
    sleeper.join();
    EXPECT_EQ(result.load(), 0);
    EXPECT_EQ(platform::TickCount(), start + 10000);
}

// A wait that the test neither ends by setting its event nor by moving the clock stops the test
// with a report after a bound of real time, instead of hanging it.
TEST(QMEventDeathTest, AWaitTheTestNeverEndsFailsInsteadOfHanging) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            platform::FakeClock clock;
            platform::SetStuckWaitBound(std::chrono::milliseconds(50));
            CQMEvent event;
            event.Wait(10000);
        },
        "CQMEvent::Wait: a wait on the test's fake clock never ended");
}

}  // namespace
