// The VS2403's motion level in the APP2 segment of its pictures, and the walks that must stay
// inside the picture.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drivers/vivotekdrv/sim/vivotekserversimulator.h"
#include "drivers/vivotekdrv/vivotekmotion.h"

namespace qmtest {
namespace {

using Motion = VivotekServerSimulator::Motion;

int Level(const std::string& bytes) {
    // On the heap at its exact size, so that a read past the end is caught.
    const std::vector<std::uint8_t> picture(bytes.begin(), bytes.end());
    return ReadAPP2MotionLevel(picture.data(), static_cast<int>(picture.size()));
}

std::string Picture(Motion kind, int level) {
    const std::vector<std::uint8_t> jpeg = VivotekServerSimulator::Picture(1, 64, 48, 1, kind, level);
    return {jpeg.begin(), jpeg.end()};
}

TEST(VivotekMotionTest, TheLevelItemGivesSevenBits) {
    for (int level : {0, 1, 77, 126, 127}) EXPECT_EQ(Level(Picture(Motion::kLevel, level)), level) << level;
    EXPECT_EQ(Level(Picture(Motion::kNoLevelItem, 0)), -1);
    EXPECT_EQ(Level(Picture(Motion::kNoSegment, 0)), -1);
}

TEST(VivotekMotionTest, SegmentsOfLengthZeroAreSkippedAndWalksStayInThePicture) {
    const std::string tail(120, '\0');
    const std::string segment = VivotekServerSimulator::MotionSegment(Motion::kLevel, 50);
    EXPECT_EQ(Level(std::string("\xFF\xD8\xFF\xE2\x00\x00", 6) + segment + tail), 50);
    // Only the first length - 100 bytes are searched.
    EXPECT_EQ(Level(std::string("\xFF\xD8", 2) + std::string(20, '\0') + segment + std::string(60, '\0')), -1);
    // An item whose length runs past the picture, and a level item cut short by the picture's end.
    EXPECT_EQ(Level(std::string("\xFF\xD8\xFF\xE2\x7F\xFF\x05\xFF", 8) + std::string(100, '\0')), -1);
    const std::string cut = std::string("\xFF\xE2\x7F\xFF\x05\xC8", 6) + std::string(200, '\0') + "\x01\x16" + std::string(5, '\x11');
    EXPECT_EQ(Level(cut), -1);
}

}  // namespace
}  // namespace qmtest
