// The Matrix level scales both ways, and the reply fields.
#include <gtest/gtest.h>

#include "drivers/matrixdrv/matrixfields.h"
#include "drivers/matrixdrv/matrixlevels.h"
#include "varkel/runtime/calllog.h"

namespace {

// The scales run in opposite directions, and percentages outside 0 to 100 are clamped: 150 gives 0
// and -5 gives 70. The result for 90 is 8, not the 7 that exact arithmetic would give, so a tidier
// formula would change what is sent.
TEST(MatrixLevels, VolumeIsAnAttenuationComputedAsTheControllerAlwaysWasSent) {
    const struct { int percent, attenuation; } cases[] = {
        {100, 0}, {0, 70}, {50, 35}, {10, 63}, {90, 8}, {99, 1}, {150, 0}, {-5, 70}};
    for (const auto& c : cases) EXPECT_EQ(matrix::AttenuationOfPercent(c.percent), c.attenuation) << c.percent;
    const struct { int attenuation, percent; } back[] = {{0, 100}, {70, 0}, {35, 50}, {8, 88}, {1, 98}};
    for (const auto& c : back) EXPECT_EQ(matrix::PercentOfAttenuation(c.attenuation), c.percent) << c.attenuation;
}

// Percentages from 48 to 52 are flat. On either side the scale jumps: 47 is the weakest cut, 10,
// and 53 the weakest boost, 11, which read back as 45 and 55.
TEST(MatrixLevels, ToneHasAFlatACutAndABoostRange) {
    const struct { int percent, value; } cases[] = {{50, 0}, {0, 1}, {45, 10}, {47, 10}, {48, 0}, {52, 0}, {53, 11}, {75, 15}, {100, 20}};
    for (const auto& c : cases) EXPECT_EQ(matrix::ToneValueOfPercent(c.percent), c.value) << c.percent;
    const struct { int value, percent; } back[] = {{0, 50}, {1, 0}, {10, 45}, {11, 55}, {15, 75}, {20, 100}};
    for (const auto& c : back) EXPECT_EQ(matrix::ToneToPercent(c.value), c.percent) << c.value;

    // The log is switched on only for the out-of-range value, which must be reported as well as
    // read as flat.
    CCallLog::Enable(true);
    CCallLog::Clear();
    EXPECT_EQ(matrix::ToneToPercent(21), 50);
    EXPECT_TRUE(CCallLog::Contains("AssertWrap(matrixS, 856)"));
    CCallLog::Enable(false);
}

// The second argument skips the letters, so the fields start at the zone number and index 3 is the
// treble, 12. Longer numbers are cut to five characters, not refused.
TEST(MatrixFields, NumbersOfAtMostFiveCharactersBetweenCommas) {
    const std::vector<std::string> fields = matrix::Fields("MGST3,35,0,12,1\r\n", 4);
    ASSERT_EQ(fields.size(), 5u);
    int value = 0;
    ASSERT_TRUE(matrix::Number(fields[3], &value));
    EXPECT_EQ(value, 12);
    ASSERT_TRUE(matrix::Number("1234567", &value));
    EXPECT_EQ(value, 12345);
    EXPECT_FALSE(matrix::Number("", &value));
    EXPECT_FALSE(matrix::Number("x1", &value));
    EXPECT_TRUE(matrix::Fields("MVL", 3).empty());
    double frequency = 0;
    ASSERT_TRUE(matrix::Real("101.15x", &frequency));
    EXPECT_DOUBLE_EQ(frequency, 101.15);
}

}  // namespace
