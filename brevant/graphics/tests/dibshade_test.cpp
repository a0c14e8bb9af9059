/*
 * Checks the shading of straight bands, rounded ends and whole shadow bands by drawing on 24 x 24
 * images and reading pixels back. On a plain CDIBDC the levels act as light on what is there, so
 * exact values are checked on black. On a CAlphaDIBDC they are painted as grey over the old
 * pixels, unless it was made with kShadeAsLight. Images cleared to kMarker show which pixels a
 * call has touched. Edge pixels of a hard or straight run get half its level, which is why many
 * checks come in pairs of half and full.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "brevant/graphics/alphadibdc.h"
#include "brevant/graphics/mathtables.h"
#include "platform/debugoutput.h"

namespace {

constexpr int kW = 24, kH = 24;
// Its red is 2 and its blue 20, while a grey has equal red and blue, so no painted grey can be
// mistaken for it.
constexpr std::uint16_t kMarker = 0x1234;

// Expects 0 to 255 and drops the low bits: 100 gives red 12, green 25 and blue 12.
std::uint16_t Grey(int v) { return static_cast<std::uint16_t>((v >> 3) | (v & 0xFC) << 3 | (v & 0xF8) << 8); }

// Goes row by row from the top, so two images of one size can be compared whole.
std::vector<std::uint16_t> Pixels(CDIBDC& dib) {
    std::vector<std::uint16_t> out;
    for (int y = 0; y < dib.m_height; ++y)
        for (int x = 0; x < dib.m_width; ++x) out.push_back(*dib.GetPixelAddress(x, y));
    return out;
}

std::uint16_t At(CDIBDC& dib, int x, int y) { return *dib.GetPixelAddress(x, y); }

class ShadeTest : public ::testing::Test {
protected:
    CMathTables tables;
    platform::DebugCapture debug;
};

}  // namespace

TEST_F(ShadeTest, RoundEndWithoutLightChangesNothing) {
    CDIBDC dib(kW, kH, 0, 0, 0, 0);
    dib.Clear(kMarker);
    const auto before = Pixels(dib);
    // Both calls have levels of 0; between them they take both row orders and make each edge soft
    // once.
    dib.ShadeRoundEnd(2, 10, 10, 0, 0, 1, false, true, false);
    dib.ShadeRoundEnd(2, 10, 10, 0, 0, 1, true, false, true);
    EXPECT_EQ(Pixels(dib), before);
}

TEST_F(ShadeTest, HardEdgesGainHalfTheRunsLight) {
    CDIBDC dib(kW, kH, 0, 0, 0, 0);
    dib.Clear(0);
    dib.ShadeRoundEnd(0, 10, 10, 255, 255, 1, false, false, false);
    // Half of 255 is 127, which is 15 in five bits and 31 in six.
    const std::uint16_t half = (15 << 11) | (31 << 5) | 15, full = 0xFFFF;
    int firstCol = -1;
    for (int y = 0; y < 10; ++y) {
        int left = 0;
        while (left < kW && At(dib, left, y) == 0) ++left;
        if (y == 0) firstCol = left;
        const int right = kW - 1 - left;
        // A row left dark would give left = kW and right = -1; stopping here keeps the reads below
        // inside the image.
        ASSERT_LT(left, right) << "row " << y;
        EXPECT_EQ(At(dib, left, y), half) << "row " << y;
        EXPECT_EQ(At(dib, right, y), half) << "row " << y;
        for (int x = left + 1; x < right; ++x) EXPECT_EQ(At(dib, x, y), full) << x << "," << y;
        for (int x = right + 1; x < kW; ++x) EXPECT_EQ(At(dib, x, y), 0) << x << "," << y;
    }
    EXPECT_EQ(firstCol, 5);  // radius 10 - 6 covered columns + inset 1
    for (int y = 10; y < kH; ++y) EXPECT_EQ(At(dib, kW / 2, y), 0);
}

TEST_F(ShadeTest, SoftEdgesFadeOutAndFlipMirrorsTheRows) {
    CDIBDC up(kW, kH, 0, 0, 0, 0), down(kW, kH, 0, 0, 0, 0);
    up.Clear(0);
    down.Clear(0);
    up.ShadeRoundEnd(0, 10, 10, 255, 255, 0, false, true, true);
    // Only the flip differs from the call above, so row y of one has to equal row 9 - y of the
    // other.
    down.ShadeRoundEnd(0, 10, 10, 255, 255, 0, true, true, true);
    bool partial = false;
    int fullRows = 0;
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < kW; ++x) EXPECT_EQ(At(up, x, y), At(down, x, 9 - y)) << x << "," << y;
        // Rows whose walk ran out of pixels light the run with the last covered share instead.
        if (At(up, kW / 2, y) != 0xFFFF) continue;
        // Counted because the skip above could otherwise let the test pass with hardly a row
        // checked.
        ++fullRows;
        for (int x = 0; x < kW / 2; ++x) {
            const std::uint16_t p = At(up, x, y);
            EXPECT_EQ(p, At(up, kW - 1 - x, y)) << x << "," << y;                                 // both sides alike
            // Green has the most bits of the three channels, so it shows the finest steps of the
            // rise.
            EXPECT_LE(p >> 5 & 63, At(up, x + 1, y) >> 5 & 63) << x << "," << y;                  // rising inward
            partial |= p != 0 && p != 0xFFFF;
        }
    }
    EXPECT_GE(fullRows, 5);
    EXPECT_TRUE(partial);                 // anti-aliased pixels on the arc
    EXPECT_EQ(At(up, 0, 0), 0);           // beyond the arc: untouched
    EXPECT_NE(At(up, kW / 2, 0), 0);      // the top row: the last covered share
    EXPECT_EQ(At(up, kW / 2, 10), 0);
}

TEST_F(ShadeTest, GreyVersionsPaintTheMaskUnlessShadingAsLight) {
    CAlphaDIBDC mask(kW, kH, 0, 0, 0);
    mask.Clear(kMarker);
    // Rows 2 to 4 at level 100 with inset 2: columns 2 and 21 get half and those between the full
    // level. Grey replaces the old pixel, so the marker must not tint the result.
    mask.ShadeStraightBand(2, 3, 100, 100, 2);
    for (int y = 2; y < 5; ++y) {
        EXPECT_EQ(At(mask, 1, y), kMarker);
        EXPECT_EQ(At(mask, 2, y), Grey(50));
        for (int x = 3; x < kW - 3; ++x) EXPECT_EQ(At(mask, x, y), Grey(100)) << x << "," << y;
        EXPECT_EQ(At(mask, kW - 3, y), Grey(50));
        EXPECT_EQ(At(mask, kW - 2, y), kMarker);
    }
    EXPECT_EQ(At(mask, 5, 1), kMarker);
    EXPECT_EQ(At(mask, 5, 5), kMarker);

    // Grey round end: both sides soft even when the flags ask for hard edges.
    mask.Clear(kMarker);
    mask.ShadeRoundEnd(0, 10, 10, 200, 200, 0, false, false, false);
    // This comes to 8 x 200 >> 4 = 100, half the level.
    EXPECT_EQ(At(mask, kW / 2, 0), Grey((16 - 8) * 200 >> 4));  // the top row ends 8/16 beyond the arc
    EXPECT_EQ(At(mask, kW / 2, 9), Grey(200));
    EXPECT_EQ(At(mask, 0, 0), kMarker);
    for (int y = 0; y < 10; ++y) EXPECT_EQ(At(mask, kW - 1, y), At(mask, 0, y));

    CAlphaDIBDC light(kW, kH, 0, 0, CAlphaDIBDC::kShadeAsLight);
    light.Clear(0);
    // On black this gives the values of a plain image: 127 in the edge columns and 255 between
    // them, not a grey painted over.
    light.ShadeStraightBand(2, 3, 255, 255, 2);
    EXPECT_EQ(At(light, 2, 2), (15 << 11) | (31 << 5) | 15);
    EXPECT_EQ(At(light, 5, 2), 0xFFFF);
}

TEST_F(ShadeTest, RoundEndsLightTheLastRowAtThreeQuartersOfTheEndLevel) {
    CAlphaDIBDC mask(kW, kH, 0, 0, 0);
    mask.Clear(kMarker);
    // Eight rows from row 3 end at row 10. That row gets 200 x 3 / 4 = 150, while the first has
    // the start level in full.
    mask.ShadeRoundEnds(0, 3, 0, 6, 8, 40, 200);
    EXPECT_EQ(At(mask, kW / 2, 3), Grey(40));
    EXPECT_EQ(At(mask, kW / 2, 10), Grey(150));
    for (const int y : {0, 2, 11}) EXPECT_EQ(At(mask, kW / 2, y), kMarker) << y;
}

TEST_F(ShadeTest, ShadowBandDrawsItsRowsOnly) {
    struct Case {
        int rows, topRadius, bottomRadius, level0, level1;
        bool drawn;
    };
    const Case cases[] = {
        {16, 4, 4, 200, 200, true},    // two ends and a straight middle
        {10, 6, 6, 200, 200, true},    // the ends overlap
        {10, 12, 12, 100, 200, true},  // top radius limited to rows - 1
        {10, 4, 4, 0, 0, false},
        {0, 4, 4, 200, 200, false},
        {-3, 4, 4, 200, 200, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rows << " rows, radii " << c.topRadius << "/" << c.bottomRadius);
        CAlphaDIBDC mask(kW, kH, 0, 0, 0);
        mask.Clear(kMarker);
        const auto before = Pixels(mask);
        mask.DrawShadowBand(2, c.rows, c.topRadius, c.bottomRadius, c.level0, c.level1, 0, 15);
        // Zero levels and row counts of 0 or less must leave the whole image alone, so here every
        // pixel is compared and not just the middle column.
        if (!c.drawn) {
            EXPECT_EQ(Pixels(mask), before);
            continue;
        }
        for (int y = 0; y < kH; ++y) {
            const bool inBand = y >= 2 && y < 2 + c.rows;
            // Works in both directions: each row of the band must be painted at the middle column,
            // and no row outside it may be.
            EXPECT_EQ(At(mask, kW / 2, y) != kMarker, inBand) << "row " << y;
        }
    }
    // The straight middle: grey(L / 2) edges around grey(L).
    CAlphaDIBDC mask(kW, kH, 0, 0, 0);
    mask.DrawShadowBand(2, 16, 4, 4, 200, 200, 0, 15);
    // The band is rows 2 to 17 and its ends take 4 rows each, so row 10 lies in the straight part,
    // rows 6 to 13.
    EXPECT_EQ(At(mask, 0, 10), Grey(100));
    EXPECT_EQ(At(mask, kW / 2, 10), Grey(200));
    // Overlapping ends: the last row at 75 percent of level1.
    mask.DrawShadowBand(2, 10, 6, 6, 200, 200, 0, 15);
    // This band ends at row 2 + 10 - 1 = 11. The mask need not be cleared in between, because grey
    // overwrites the first band.
    EXPECT_EQ(At(mask, kW / 2, 11), Grey(150));
}

TEST_F(ShadeTest, WritesOutsideTheImageAreReportedAndSkipped) {
    CDIBDC dib(kW, kH, 0, 0, 0, 0);
    dib.Clear(kMarker);
    // Asks for rows 22 to 26, of which 22 and 23 exist; the next call asks for -4 to 3, of which 0
    // to 3 exist. The rows inside must still be drawn.
    dib.ShadeStraightBand(kH - 2, 5, 255, 255, 0);
    dib.ShadeRoundEnd(-4, 8, 8, 255, 255, 0, false, true, true);
    EXPECT_EQ(At(dib, kW / 2, 0) != kMarker, true);
    EXPECT_EQ(At(dib, kW / 2, kH - 1) != kMarker, true);
    EXPECT_EQ(At(dib, kW / 2, 10), kMarker);
    // One message of whatever text is enough here.
    EXPECT_FALSE(debug.Lines().empty());
}
