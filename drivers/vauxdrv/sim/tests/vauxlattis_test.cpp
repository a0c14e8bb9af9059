// The simulated Lattis units on their own: what they make of commands and what they report.
#include <gtest/gtest.h>

#include "drivers/vauxdrv/sim/vauxlattis.h"

namespace {

using qmtest::VauxLattis;

TEST(VauxLattisTest, WritesChangeTheZoneAndAreAnsweredWithItsStatus) {
    VauxLattis lattis;
    // Source 5 turns the zone on; the two 4s at the end are the flat bass and treble a zone starts
    // with.
    EXPECT_EQ(lattis.Receive("*CW,13,2,5\r"), "!S,1,2,1,5,0,0,4,4\r\n");
    EXPECT_TRUE(lattis.ZoneAt(2).on);
    EXPECT_EQ(lattis.Receive("*CW,22,2,61,0\r"), "!S,21,2,1,61,61\r\n");
    // Two commands in one chunk are answered in order. Muting reports state 2 but still 61
    // percent, because the volume itself is kept.
    EXPECT_EQ(lattis.Receive("*CW,40,2,6,1\r*CW,51,2\r"), "!S,40,2,6,1\r\n!S,21,2,2,61,61\r\n");
    EXPECT_EQ(lattis.Receive("*CR,3,2\r"), "!S,3,2,1,0,5,0,61,61,6,1\r\n");
    EXPECT_EQ(lattis.Receive("*CW,91,0,0,0,2\r"), "!S,2,91,0,2\r\n");
    // Six commands came in five calls, so the count is of commands and not of chunks.
    EXPECT_EQ(lattis.Lines().size(), 6u);
}

TEST(VauxLattisTest, UnitsAnswerForTheirOwnZonesAndFirmware) {
    VauxLattis lattis;
    // The second unit starts at zone 9, so the line covers zones 1 to 16.
    lattis.units = {{1, 8, 6, 5, 6, 1}, {9, 8, 6, 5, 6, 1}};
    EXPECT_EQ(lattis.Receive("*CR,102,0\r"), "!S,102,1,8,6,0,0,0,0,6,1\r\n!S,102,9,8,6,0,0,0,0,6,1\r\n");
    EXPECT_EQ(lattis.Receive("*CR,100,0\r"), "!S,100,1,0,5,0,0,6,1\r\n");
    EXPECT_EQ(lattis.Receive("*CW,23,16,20,0\r"), "!S,20,16,1,20,20\r\n");
    // Level 20 is kept as 20 * 3 = 60 percent.
    EXPECT_EQ(lattis.ZoneAt(16).volume, 60);
    EXPECT_EQ(lattis.Receive("*CW,23,17,20,0\r"), "");  // no such zone
    EXPECT_EQ(lattis.Receive("*CW,13,3,7\r"), "");      // no such source
    EXPECT_EQ(lattis.Receive("*XX\r"), "");
}

}  // namespace
