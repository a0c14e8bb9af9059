#include "brevant/core/perftimer.h"

#include <gtest/gtest.h>

#include "platform/clock.h"

namespace {

TEST(PerfTimer, ElapsedOnTheFakeCounter) {
    platform::FakeClock clock;
    InitPerfFrequency();
    EXPECT_EQ(g_nPerfFrequency, platform::FakeClock::kFrequency);
    CPerfTimer timer;
    timer.Start();
    clock.AdvanceCounts(15'000);  // 1.5 ms at 10 MHz, truncated
    EXPECT_EQ(timer.ElapsedMs(), 1u);
    clock.Advance(20);
    EXPECT_EQ(timer.ElapsedMs(), 21u);
}

TEST(PerfTimer, OnlyTheLowThirtyTwoBitsTakePart) {
    platform::FakeClock clock;
    InitPerfFrequency();
    clock.SetPerfCounter(0xFFFFFF00LL);
    CPerfTimer timer;
    timer.Start();
    clock.AdvanceCounts(0x200 + 10'000);  // across the 32-bit wrap of the counter
    EXPECT_EQ(timer.ElapsedMs(), 1u);
    clock.AdvanceCounts(0x80000000LL);  // past 2^31 counts: the reading goes wrong, as documented
    EXPECT_GT(timer.ElapsedMs(), 0x80000000u);
}

TEST(PerfTimer, RestartKeepsTheMicrosecondPart) {
    platform::FakeClock clock;
    InitPerfFrequency();
    CPerfTimer timer;
    timer.Start();
    timer.base = 40;
    timer.microseconds = 3000;
    EXPECT_EQ(timer.ElapsedMs(), 43u);
    timer.Start();
    EXPECT_EQ(timer.base, 0);
    EXPECT_EQ(timer.ElapsedMs(), 3u);
}

}  // namespace
