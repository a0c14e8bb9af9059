// Temperatures in whole degrees and in hundredths, in either scale.
#include <gtest/gtest.h>

#include <climits>

#include "varkel/climate/temp.h"

namespace {

TEST(Temp, GivesItsValueInEitherScaleInWholeDegreesOrHundredths) {
    struct Case {
        int scale, value, format;
        int celsius0, celsius2, fahrenheit0, fahrenheit2;
    };
    for (const Case& c : {Case{CTemp::kCelsius, 2150, 2, 22, 2150, 71, 7070}, Case{CTemp::kCelsius, 21, 0, 21, 2100, 70, 6980},
                          Case{CTemp::kFahrenheit, 68, 0, 20, 2000, 68, 6800}, Case{CTemp::kFahrenheit, -40, 0, -40, -4000, -40, -4000}}) {
        const CTemp t(c.scale, c.value, c.format);
        EXPECT_EQ(t.T(CTemp::kCelsius, 0), c.celsius0) << c.value;
        EXPECT_EQ(t.T(CTemp::kCelsius, 2), c.celsius2) << c.value;
        EXPECT_EQ(t.T(CTemp::kFahrenheit, 0), c.fahrenheit0) << c.value;
        EXPECT_EQ(t.T(CTemp::kFahrenheit, 2), c.fahrenheit2) << c.value;
    }
}

TEST(Temp, HoldsAValueBeyondAnIntsHundredthsAtTheLimits) {
    const CTemp hot(CTemp::kFahrenheit, INT_MAX, 0), cold(CTemp::kFahrenheit, INT_MIN, 0);
    EXPECT_EQ(hot.T(CTemp::kFahrenheit, 2), INT_MAX);
    EXPECT_EQ(hot.T(CTemp::kFahrenheit, 0), INT_MAX / 100);
    EXPECT_EQ(cold.T(CTemp::kFahrenheit, 2), INT_MIN);
    EXPECT_EQ(CTemp(CTemp::kCelsius, INT_MAX, 2).T(CTemp::kFahrenheit, 2), INT_MAX);
    EXPECT_EQ(CTemp(CTemp::kFahrenheit, INT_MIN, 2).T(CTemp::kCelsius, 0), -11930482);
}

TEST(Temp, MovesByDegreesOfItsOwnScaleKeepingItsFormat) {
    const CTemp moved = CTemp(CTemp::kCelsius, 21, 0) + 0.5;
    EXPECT_EQ(moved.T(CTemp::kCelsius, 2), 2150);
    EXPECT_EQ(moved.Scale(), CTemp::kCelsius);
    EXPECT_EQ(moved.Format(), 0);
    EXPECT_EQ((CTemp(CTemp::kFahrenheit, 6800, 2) - 1.0).T(CTemp::kFahrenheit, 2), 6700);
    EXPECT_FALSE((CTemp() + 1.0).IsValid());
}

}  // namespace
