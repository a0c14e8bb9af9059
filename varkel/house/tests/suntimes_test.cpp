#include <gtest/gtest.h>

#include "tests/support/zonescope.h"
#include "varkel/house/suntimes.h"

namespace {

TEST(SunTimes, MatchTheAlmanacAndAPolarNightHasNone) {
    const qmtest::ZoneScope zone("UTC0");
    // London on the shortest day of 2026: the almanac gives sunrise 08:04 and sunset 15:53 (GMT).
    const auto london = SunTimesOn(51.5074, -0.1278, 2026, 12, 21);
    ASSERT_TRUE(london);
    EXPECT_NEAR(london->sunrise, 8 * 60 + 4, 2);
    EXPECT_NEAR(london->sunset, 15 * 60 + 53, 2);
    // Tromsø lies in the polar night then; in midsummer the sun does not set.
    EXPECT_FALSE(SunTimesOn(69.65, 18.96, 2026, 12, 21));
    EXPECT_FALSE(SunTimesOn(69.65, 18.96, 2026, 6, 21));
}

}  // namespace
