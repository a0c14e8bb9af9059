#include "platform/clock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

TEST(FakeClock, InstallsItselfAndRestoresTheRealClock) {
    platform::Clock* real = &platform::CurrentClock();
    {
        platform::FakeClock fake;
        EXPECT_EQ(&platform::CurrentClock(), &fake);
        fake.SetTick(0xFFFFFFF0u);
        fake.Advance(0x20);
        EXPECT_EQ(platform::TickCount(), 0x10u);  // the tick wraps at 2^32
        platform::Sleep(250);  // the test's own sleep moves its clock, not real time
        EXPECT_EQ(platform::TickCount(), 0x10u + 250);
        EXPECT_EQ(platform::PerfCounter(), (0x20 + 250) * 10000);
    }
    EXPECT_EQ(&platform::CurrentClock(), real);
}

// Another thread's sleep waits for the test to move the clock past its end and never moves it
// itself, so one thread's pause cannot run out another thread's time-out.
TEST(FakeClock, AThreadsSleepEndsWhenTheTestMovesTheClockPastItsEnd) {
    platform::FakeClock fake;
    const std::uint32_t start = platform::TickCount();
    std::atomic<bool> woke{false};
    std::thread sleeper([&] {
        platform::Sleep(1000);
        woke = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(platform::TickCount(), start);
    fake.Advance(999);
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_FALSE(woke.load());
    fake.Advance(1);
    sleeper.join();
    EXPECT_TRUE(woke.load());
    EXPECT_EQ(platform::TickCount(), start + 1000);
    std::thread([] { platform::Sleep(0); }).join();  // a yield, which needs no one to move the clock
}

TEST(FakeClock, LocalTimeAdvancesAcrossMidnightWithTheDayOfWeek) {
    platform::FakeClock fake;
    platform::SystemTime t;
    t.wYear = 2012;
    t.wMonth = 2;
    t.wDay = 28;
    t.wHour = 23;
    t.wMinute = 59;
    t.wSecond = 59;
    t.wMilliseconds = 500;
    fake.SetLocalTime(t);
    fake.Advance(600);
    platform::SystemTime now = platform::LocalTime();
    EXPECT_EQ(now.wMonth, 2);
    EXPECT_EQ(now.wDay, 29);  // 2012 is a leap year
    EXPECT_EQ(now.wHour, 0);
    EXPECT_EQ(now.wMilliseconds, 100);
    EXPECT_EQ(now.wDayOfWeek, 3);  // Wednesday, counted from Sunday
}

TEST(RealClock, FrequencyIsAtMostTenMegahertzAndTimeMoves) {
    EXPECT_LE(platform::PerfFrequency(), 10'000'000);
    EXPECT_GT(platform::PerfFrequency(), 0);
    platform::SystemTime now = platform::LocalTime();
    EXPECT_GE(now.wYear, 2024);
    EXPECT_LE(now.wDayOfWeek, 6);
}

}  // namespace
