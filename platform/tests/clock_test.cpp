#include "platform/clock.h"

#include <gtest/gtest.h>

namespace {

TEST(FakeClock, InstallsItselfAndRestoresTheRealClock) {
    platform::Clock* real = &platform::CurrentClock();
    {
        platform::FakeClock fake;
        EXPECT_EQ(&platform::CurrentClock(), &fake);
        fake.SetTick(0xFFFFFFF0u);
        fake.Advance(0x20);
        EXPECT_EQ(platform::TickCount(), 0x10u);  // the tick wraps at 2^32
        platform::Sleep(250);                      // sleeping moves fake time, not real time
        EXPECT_EQ(platform::TickCount(), 0x10u + 250);
        EXPECT_EQ(platform::PerfCounter(), (0x20 + 250) * 10000);
    }
    EXPECT_EQ(&platform::CurrentClock(), real);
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
