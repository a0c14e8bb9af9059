/*
 * Checks rounding at the halves, at both ends of int and for NaN, then the temperature formula
 * alone and combined with the rounding.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "drivers/infrastructure_drv/numberconvert.h"

namespace {

// The pairs around each half show the direction: 72.4 gives 72 and 72.5 gives 73, while -4.4 gives
// -4 and -4.5 gives -5.
TEST(NumberConvert, RoundToIntRoundsHalvesAwayFromZero) {
    const struct {
        double value;
        int expected;
    } cases[] = {{0.0, 0},     {0.49, 0},   {0.5, 1},     {72.5, 73},   {72.4, 72},  {-0.4, 0},
                 {-0.5, -1},   {-4.4, -4},  {-4.5, -5},   {-5.0, -5},   {-5.5, -6},  {1e12, std::numeric_limits<int>::max()},
                 {-1e12, std::numeric_limits<int>::min()}, {std::nan(""), 0}};
    // The value is printed on failure because the line number is the same for each case.
    for (const auto& c : cases) EXPECT_EQ(RoundToInt(c.value), c.expected) << c.value;
}

TEST(NumberConvert, CelsiusToFahrenheit) {
    EXPECT_DOUBLE_EQ(CelsiusToFahrenheit(0), 32);
    EXPECT_DOUBLE_EQ(CelsiusToFahrenheit(100), 212);
    // The point where both scales read the same: -72 + 32 = -40.
    EXPECT_DOUBLE_EQ(CelsiusToFahrenheit(-40), -40);
    EXPECT_EQ(RoundToInt(CelsiusToFahrenheit(-20.5)), -5);  // -4.9 °F
}

}  // namespace
