/*
 * Tests dithering of 24-bit colours to RGB565 and the colour ramps built on it. A dither pattern
 * is a short cycle of 16-bit pixels whose average comes close to the wanted colour; runs walk
 * through it and wrap around. A colour map holds one such pattern for each row of a ramp, draws
 * its rows by copying or blending, and can hand out a strip image of them. WalkedPattern
 * recomputes the cycles in a plain way, and the built patterns must match it entry by entry.
 */
#include "brevant/graphics/colormap.h"

#include <algorithm>
#include <array>
#include <vector>

#include <gtest/gtest.h>

#include "brevant/graphics/dibdc.h"

namespace {

// The 8-bit average of one channel over a pattern.
double Average(const CDitherPattern& d, int shift, int bits) {
    const int max = (1 << bits) - 1;
    double sum = 0;
    // Widening a level to 8 bits truncates, so the average can miss the colour slightly; the test
    // that uses it allows a difference of 1.
    for (int i = 0; i < d.count; ++i) sum += ((d.pattern[i] >> shift) & max) * 255 / max;
    return sum / d.count;
}

// The pattern's error walk one entry at a time, all three channels together, as a reference.
std::vector<std::uint16_t> WalkedPattern(int red, int green, int blue) {
    struct Levels {
        int lo, hi, errorLo, errorHi;
    };
    auto levelsOf = [](int value, int max) {
        const int lo = value * max / 255;
        // lo is the highest level that does not exceed the value, so errorLo is never positive and
        // errorHi never negative. Red 100 lies between levels 12 and 13, which widen to 98 and
        // 106: errors -2 and 6. At 255 the min keeps hi inside the channel's bits, while errorHi
        // is still taken from lo + 1.
        return Levels{lo, std::min(lo + 1, max), lo * 255 / max - value, (lo + 1) * 255 / max - value};
    };
    const Levels levels[3] = {levelsOf(red, 31), levelsOf(green, 63), levelsOf(blue, 31)};
    int choice[3], step[3], accumulator[3], start[3];
    for (int c = 0; c < 3; ++c) {
        // The walk starts with the error of the nearer level; a tie takes lo. For red 100, 6 < 2
        // is false, so it starts at -2.
        const bool nearHi = levels[c].errorHi < -levels[c].errorLo;
        choice[c] = nearHi ? levels[c].hi : levels[c].lo;
        step[c] = accumulator[c] = start[c] = nearHi ? levels[c].errorHi : levels[c].errorLo;
    }
    std::vector<std::uint16_t> pattern;
    // The cycle closes when all three sums are back at their starts together, or is cut at 64
    // entries. Testing after the step gives an exact colour, whose errors are 0, its one entry.
    do {
        for (int c = 0; c < 3; ++c) {
            // A sum above zero is answered with lo, one below with hi, and zero repeats the last
            // choice. Red 100 goes from -2 through 4, 2 and 0 back to -2, with levels 13, 12, 12,
            // 12. Their 8-bit average is (106 + 3 * 98) / 4 = 100.
            if (accumulator[c] != 0) {
                const bool down = accumulator[c] > 0;
                choice[c] = down ? levels[c].lo : levels[c].hi;
                step[c] = down ? levels[c].errorLo : levels[c].errorHi;
            }
            accumulator[c] += step[c];
        }
        pattern.push_back(static_cast<std::uint16_t>(choice[0] << 11 | choice[1] << 5 | choice[2]));
    } while (pattern.size() < 64 &&
             !(accumulator[0] == start[0] && accumulator[1] == start[1] && accumulator[2] == start[2]));
    return pattern;
}

}  // namespace

TEST(CDitherPatternTest, ExactColoursTakeOneEntry) {
    EXPECT_EQ(CDitherPattern(RGB(255, 255, 255)).count, 1);
    EXPECT_EQ(CDitherPattern(RGB(255, 255, 255)).pattern[0], 0xFFFF);
    const CDitherPattern black(RGB(0, 0, 0));
    EXPECT_EQ(black.count, 1);
    EXPECT_EQ(black.pattern[0], 0);
}

TEST(CDitherPatternTest, PatternAveragesToTheColour) {
    for (COLORREF c : {RGB(100, 150, 200), RGB(0x99, 0x66, 0x33), RGB(1, 2, 3), RGB(254, 129, 7)}) {
        const CDitherPattern d(c);
        ASSERT_GT(d.count, 1);
        ASSERT_LE(d.count, 64);
        EXPECT_NEAR(Average(d, 11, 5), GetRValue(c), 1.0) << std::hex << c;
        EXPECT_NEAR(Average(d, 5, 6), GetGValue(c), 1.0) << std::hex << c;
        EXPECT_NEAR(Average(d, 0, 5), GetBValue(c), 1.0) << std::hex << c;
    }
}

TEST(CDitherPatternTest, RepeatingAColourAlternatesThePhase) {
    CDitherPattern d;
    d.Build(100, 150, 200);
    EXPECT_EQ(d.alternate, 0);
    d.Build(100, 150, 200);
    EXPECT_EQ(d.alternate, 1);
    d.Build(100, 150, 200);
    EXPECT_EQ(d.alternate, 0);

    d.Build(100, 150, 200);  // alternate: runs start half a pattern later
    std::vector<std::uint16_t> run(3);
    d.WriteRun(run.data(), 3, 0);
    // This colour has a pattern of 8 entries, so the shifted run starts at entry 4.
    EXPECT_EQ(run[0], d.pattern[d.count / 2]);
}

TEST(CDitherPatternTest, PatternsAreTheErrorWalkOfTheColour) {
    for (int v = 0; v < 256; ++v) {
        for (int other : {0, 1, 37, 100, 128, 200, 254, 255}) {
            // Sweeps v through red, green and blue in turn, so that channels with cycles of
            // different lengths meet in one pattern.
            for (const auto& [r, g, b] : {std::array{v, other, 255 - other}, std::array{other, v, other / 2},
                                          std::array{255 - other, other / 3, v}}) {
                const CDitherPattern d(RGB(r, g, b));
                const std::vector<std::uint16_t> expected = WalkedPattern(r, g, b);
                ASSERT_EQ(d.count, static_cast<int>(expected.size())) << r << "," << g << "," << b;
                for (int k = 0; k < d.count; ++k) ASSERT_EQ(d.pattern[k], expected[static_cast<std::size_t>(k)]) << k;
            }
        }
    }
}

TEST(CDitherPatternTest, RunsWalkThePatternAndAddSaturates) {
    CDitherPattern empty;
    std::uint16_t pixels[4] = {7, 7, 7, 7};
    empty.WriteRun(pixels, 4, 0);
    EXPECT_EQ(pixels[0], 7);

    // Runs shorter than a pattern, a little longer, and many patterns long with a part at the end.
    CDitherPattern d(RGB(100, 150, 200));
    for (int n : {3, d.count + 2, 5 * d.count + 3, 800}) {
        std::vector<std::uint16_t> run(static_cast<std::size_t>(n));
        d.WriteRun(run.data(), n, 1);
        // The third argument is the entry to start from. With 8 entries, a run of 10 from entry 1
        // ends with phase 11 % 8 = 3, the entry that comes next.
        for (int i = 0; i < n; ++i) ASSERT_EQ(run[static_cast<std::size_t>(i)], d.pattern[(i + 1) % d.count]) << n << " " << i;
        EXPECT_EQ(d.phase, (n + 1) % d.count) << n;
    }

    CDitherPattern white(RGB(255, 255, 255));
    // Red 1, green 2, blue 1: a plain 16-bit addition of white would carry from one channel into
    // the next, so each channel has to stop at its own maximum.
    std::uint16_t sum[2] = {0x0841, 0x0000};
    white.AddRun(sum, 2, 0);
    EXPECT_EQ(sum[0], 0xFFFF);
    CDitherPattern blue(RGB(0, 0, 8));  // blue level 1
    // Red and green are full and get 0 added, while blue goes from 3 to 4.
    std::uint16_t some[1] = {0xF800 | 0x07E0 | 3};
    blue.AddRun(some, 1, 0);
    EXPECT_EQ(some[0], 0xFFE4);
}

TEST(GetRampColorTest, ProfilesRunFromStartToEnd) {
    const ColorRampSegment linear{0, 0, 0, 255, 255, 255, 0};
    EXPECT_EQ(GetRampColor(linear, 0, 4), RGB(0, 0, 0));
    EXPECT_EQ(GetRampColor(linear, 2, 4), RGB(126, 126, 126));  // f = 127, 127 * 255 >> 8
    for (int profile = 1; profile <= 4; ++profile) {
        const ColorRampSegment s{0, 0, 0, 255, 0, 0, profile};
        // At the midpoint a linear ramp gives 126, so 127 separates the fast profiles (odd) from
        // the slow ones (even).
        const int mid = GetRValue(GetRampColor(s, 50, 100));
        if (profile % 2)
            EXPECT_GT(mid, 127) << profile;  // fast start
        else
            EXPECT_LT(mid, 127) << profile;
    }
}

TEST(CColorMapTest, TwoColourRampRowsDitherTheirColour) {
    CColorMap map;
    map.SetTwoColorRamp(RGB(0, 0, 0), RGB(255, 255, 255), 8);
    ASSERT_EQ(map.rowCount, 8);
    EXPECT_FALSE(map.IsSolid());
    EXPECT_EQ(map.rowLengths[0], 1);
    EXPECT_EQ(map.rowPatterns[0][0], 0);
    for (int i = 1; i < 8; ++i) EXPECT_LE(map.rowLengths[i], 64);
    std::uint16_t* rows = map.rowPatterns[0];
    map.SetTwoColorRamp(RGB(0, 0, 0), RGB(255, 255, 255), 8);
    EXPECT_EQ(map.rowPatterns[0], rows) << "the same arguments do not rebuild";
}

TEST(CColorMapTest, OneRowRampIsTheStartColourScaled) {
    CColorMap map;
    map.SetTwoColorRamp(RGB(200, 200, 200), RGB(0, 0, 0), 1);
    ASSERT_EQ(map.rowCount, 1);
    // Even at full strength a channel is multiplied by 255 and shifted by 8: 200 * 255 >> 8 = 199.
    CDitherPattern expected(RGB(199, 199, 199));
    // A row may hold its pattern several times over, so its length need only be a multiple of the
    // count.
    ASSERT_EQ(map.rowLengths[0] % expected.count, 0);
    EXPECT_EQ(map.rowPatterns[0][0], expected.pattern[0]);
}

TEST(CColorMapTest, ThreeColourRampPassesTheMiddleColour) {
    CColorMap map;
    map.SetThreeColorRamp(RGB(0, 0, 0), RGB(255, 255, 255), RGB(0, 0, 0), 20);
    ASSERT_EQ(map.rowCount, 20);
    EXPECT_EQ(map.rowPatterns[0][0], 0);
    double red = 0;  // the second segment starts at the middle colour, 255 * 255 >> 8 = 254
    for (int i = 0; i < map.rowLengths[10]; ++i) red += (map.rowPatterns[10][i] >> 11) * 255 / 31;
    EXPECT_NEAR(red / map.rowLengths[10], 254, 1.0);
    map.SetThreeColorRamp(RGB(9, 9, 9), RGB(9, 9, 9), RGB(9, 9, 9), 20);
    EXPECT_TRUE(map.IsSolid());
}

TEST(CColorMapTest, RenderCopiesOrBlendsThePatterns) {
    CColorMap map;
    map.SetTwoColorRamp(RGB(0, 0, 0), RGB(0, 0, 0), 3);
    // Room for exactly two rows of four pixels. Five rows are asked for, so drawing past the end
    // of the map would also overrun this buffer.
    std::uint16_t pixels[2 * 4];
    map.Render(pixels, 0, 1, 4, 5, 4, 100);  // two rows are left below row 1
    for (std::uint16_t p : pixels) EXPECT_EQ(p, 0);

    map.SetTwoColorRamp(RGB(255, 255, 255), RGB(0, 0, 0), 2);
    std::uint16_t blend[2] = {0, 0};
    map.Render(blend, 0, 0, 2, 1, 2, 50);  // a = 8 of 16: white halfway over black
    // Full channels at 8 of 16 over black: 31 * 8 / 16 = 15 and 63 * 8 / 16 = 31.
    EXPECT_EQ(blend[0], (15 << 11) | (31 << 5) | 15);
    map.Render(blend, 0, 0, 2, 0, 2, 100);
    EXPECT_EQ(blend[0], (15 << 11) | (31 << 5) | 15) << "no rows, nothing drawn";
}

TEST(CColorMapTest, StripImageHoldsTheMapAtFullWidth) {
    CColorMap map;
    map.SetTwoColorRamp(RGB(255, 0, 0), RGB(0, 0, 255), 4);
    CDIBDC* strip = map.GetStripImage();
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->m_width, 256);
    EXPECT_EQ(strip->m_height, 4);
    // The last column is still red, so the row's pattern is carried on to the right edge.
    EXPECT_EQ(*strip->GetPixelAddress(255, 0), 0xF800);
    // A second request returns the same image; releasing it clears the map's pointer.
    EXPECT_EQ(map.GetStripImage(), strip);
    map.ReleaseStripImage();
    EXPECT_EQ(map.stripImage, nullptr);
}
