/*
 * Checks the rounded shapes of CDIBDC: corner point lists, clipped runs, outlines, solid fills and
 * translucent ramps. The corner lists are tested on their own and also serve to compute the
 * expected insets of a ramp. Shapes are judged by symmetry, by single pixels at corners and edges,
 * or by comparison with a plain rectangle, and the drawing tests run for both memory parameters, 0
 * and 2.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "brevant/graphics/dibdc.h"
#include "brevant/graphics/pixel565.h"
#include "brevant/graphics/tests/blitfixture.h"
#include "brevant/graphics/tests/pixelcheck.h"

namespace {

using pixeltest::At;
using pixeltest::ExpectPixels;
using pixeltest::Rows;
using pixeltest::Snapshot;

// Compares each pixel with its mirror image left to right and top to bottom, so a corner that is
// one pixel off on one side is found, while the same change in all four corners passes.
bool SameShape(CDIBDC& dib, int x0, int y0, int w, int h) {
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::uint16_t p = At(dib, x0 + x, y0 + y);
            if (p != At(dib, x0 + w - 1 - x, y0 + y) || p != At(dib, x0 + x, y0 + h - 1 - y)) return false;
        }
    return true;
}

class RoundedTest : public pixeltest::MemoryTest {};

INSTANTIATE_TEST_SUITE_P(Memory, RoundedTest, ::testing::Values(0, 2), pixeltest::MemoryTest::MemoryName);

}  // namespace

TEST(CornerPointsTest, Modes) {
    std::vector<CQMPoint> list{{7, 7}}, circle;
    CDIBDC::BuildCornerPoints(list, 4, false, 3);
    ASSERT_EQ(list.size(), 1u);  // mode 3: as it was
    CDIBDC::BuildCornerPoints(list, 4, false, 0);
    CDIBDC::BuildQuarterCircle(circle, 4, false);
    EXPECT_EQ(list.size(), circle.size());
    // Mode 1 gives the next larger circle drawn in by one: radius 4 has to match radius 5 after
    // InsetCornerPoints, point for point.
    CDIBDC::BuildCornerPoints(list, 4, true, 1);
    CDIBDC::BuildQuarterCircle(circle, 5, true);
    CDIBDC::InsetCornerPoints(circle);
    ASSERT_EQ(list.size(), circle.size());
    for (std::size_t i = 0; i < list.size(); ++i) EXPECT_TRUE(list[i].x == circle[i].x && list[i].y == circle[i].y);
    for (int mode : {2, 0x20, 0x22 | 0x40}) {
        for (bool onePerRow : {false, true}) {
            CDIBDC::BuildCornerPoints(list, 5, onePerRow, mode);
            ASSERT_FALSE(list.empty());
            std::set<int> rows;
            for (std::size_t i = 0; i < list.size(); ++i) {
                EXPECT_TRUE(list[i].x >= 0 && list[i].x <= 5 && list[i].y >= 0 && list[i].y <= 5);
                if (i > 0) {
                    EXPECT_LE(list[i].y, list[i - 1].y);  // from the top of the arc down
                }
                rows.insert(list[i].y);
            }
            // One point per row means that no y occurs twice, so the set of rows is as large as
            // the list.
            if (onePerRow) {
                EXPECT_EQ(rows.size(), list.size());
            }
        }
    }
    // The outer ring lies outside the arc it was built from.
    CDIBDC::BuildCornerPoints(list, 5, false, 0x20);
    CDIBDC::BuildQuarterCircle(circle, 5, false);
    // Whole-number points may fall a little inside the circle of radius 5, so 20 is allowed
    // instead of 25: (4, 2) passes with 20, (3, 3) fails with 18.
    for (const CQMPoint& p : list) EXPECT_GE(p.x * p.x + p.y * p.y, 25 - 5);
}

TEST_P(RoundedTest, RunsClipToTheBuffer) {
    auto dib = Image(5, 4, 1);  // stride 8
    const Snapshot before(*dib);
    dib->DrawHorizontalRun(0x1234, -3, 20, 1);
    dib->DrawHorizontalRun(0x1234, 0, 3, 4);  // below
    // -5 and 2 are the first and last row, not a start and a length, so rows 0 to 2 are painted.
    // It crosses the horizontal run at (2, 1) and, drawn later, wins there.
    dib->DrawVerticalRun(0x4321, 2, -5, 2);
    dib->DrawVerticalRun(0x4321, 8, 0, 3);  // right of the stride
    EXPECT_EQ(At(*dib, 7, 1), 0x1234);      // the padding is written too
    ExpectPixels("runs", Rows(*dib), [&](int x, int y) -> std::uint16_t {
        if (x == 2 && y <= 2) return 0x4321;
        return y == 1 ? 0x1234 : before(x, y);
    });
}

TEST_P(RoundedTest, OutlinesAndFills) {
    auto frame = Image(12, 10, 1), round0 = Image(12, 10, 1);
    for (CDIBDC* dib : {frame.get(), round0.get()}) dib->FillRect(0, 0, 0, 12, 10);
    frame->DrawFrame(RGB(255, 255, 255), 1, 1, 10, 8);
    round0->DrawRoundRect(RGB(255, 255, 255), 1, 1, 10, 8, 0);
    const Snapshot plain(*frame);
    ExpectPixels("radius 0", Rows(*round0), plain);

    auto outline = Image(12, 10, 1);
    outline->FillRect(0, 0, 0, 12, 10);
    outline->SetOrigin(1, 1);
    // The limit of 4 is half of the shorter side, 8.
    outline->DrawRoundRect(RGB(255, 255, 255), 0, 0, 10, 8, 99);  // radius limited to 4
    EXPECT_EQ(At(*outline, 1, 1), 0);
    EXPECT_EQ(At(*outline, 10, 8), 0);       // the corner is cut
    EXPECT_EQ(At(*outline, 6, 1), 0xFFFF);  // the middle of the top edge
    EXPECT_EQ(At(*outline, 5, 5), 0);       // not filled

    auto solid = Image(12, 10, 1), rect = Image(12, 10, 1);
    solid->FillRoundRect(RGB(0, 0, 255), 1, 1, 10, 8, 0, 0);
    rect->FillRect(RGB(0, 0, 255), 1, 1, 10, 8);
    const Snapshot filled(*rect);
    ExpectPixels("fill radius 0", Rows(*solid), filled);

    for (int flags : {0, 1}) {
        auto fill = Image(12, 10, 1);
        fill->FillRect(0, 0, 0, 12, 10);
        fill->FillRoundRect(RGB(0, 0, 255), 1, 1, 10, 8, 3, flags);
        EXPECT_TRUE(SameShape(*fill, 1, 1, 10, 8));
        EXPECT_EQ(At(*fill, 1, 1), 0);
        EXPECT_EQ(At(*fill, 1, 4), 0x001F);
        EXPECT_EQ(At(*fill, 4, 1), 0x001F);
        // The corner areas complete the rounded fill to the whole rectangle.
        fill->FillOutsideCorners(RGB(255, 0, 0), 1, 1, 10, 8, 3, flags);
        EXPECT_TRUE(SameShape(*fill, 1, 1, 10, 8));
        EXPECT_EQ(At(*fill, 1, 1), 0xF800);
        EXPECT_EQ(At(*fill, 5, 4), 0x001F);
        // Black left anywhere would be a gap between the fill and the corner areas, which get the
        // same rectangle, radius and flags so that they fit together.
        for (int y = 1; y < 9; ++y)
            for (int x = 1; x < 11; ++x) EXPECT_NE(At(*fill, x, y), 0) << x << "," << y;
        EXPECT_EQ(At(*fill, 0, 0), 0);
    }
}

TEST_P(RoundedTest, TranslucentRamps) {
    const std::uint16_t colour = 0xFFE0;
    for (std::uint32_t flags : {0u, 0x800u}) {
        auto dib = Image(10, 8, 1, flags);
        const Snapshot before(*dib);
        dib->FillRoundRect(CQMRect(0, 0, 10, 8), colour, 0, 0, 0, 0);
        ExpectPixels("none", Rows(*dib), before);
        // Full opacity has to give exactly the colour, with or without the 0x800 that turns on
        // dithering.
        dib->FillRoundRect(CQMRect(1, 1, 8, 6), colour, 255, 255, 0, 0);
        ExpectPixels("full", Rows(*dib), [&](int x, int y) {
            return x >= 1 && x < 9 && y >= 1 && y < 7 ? colour : before(x, y);
        });
    }
    // A ramp from clear to opaque over black, rounded at the top only.
    auto dib = Image(10, 8, 1);
    dib->FillRect(0, 0, 0, 10, 8);
    dib->FillRoundRect(CQMRect(0, 0, 10, 8), 0xFFFF, 0, 255, 3, 0);
    std::vector<CQMPoint> top;
    CDIBDC::BuildCornerPoints(top, 3, true, 0);
    ExpectPixels("ramp", Rows(*dib), [&](int x, int y) -> std::uint16_t {
        // In numbers a is y * 223 / 8, so row 4 has 111, which mixes 13 of 32 for red and blue and
        // 27 of 64 for green; the last row has 195, not 255.
        const int a = y * (7 * 255 / 8) / 8;  // a0 = 0, a1 = 7 x 255 / 8, row y of 8
        const int d = y < 3 ? 3 - top[y].x : 0;
        if (x < d || x > 9 - d) return 0;
        return pixel565::Mix(0xFFFF, 0, a * 32 / 255, a * 64 / 255);
    });
    // Starting above the image: its top corners stay out of view.
    auto cut = Image(10, 8, 1);
    cut->FillRect(0, 0, 0, 10, 8);
    cut->SetOrigin(0, -4);
    // Moved up by 4, the rectangle covers rows -4 to 7, so its top corners lie in rows -4 to -2
    // and row 0 is white over the full width.
    cut->FillRoundRect(CQMRect(0, 0, 10, 12), 0xFFFF, 255, 255, 3, 3);
    for (int x = 0; x < 10; ++x) EXPECT_EQ(At(*cut, x, 0), 0xFFFF);
    EXPECT_EQ(At(*cut, 0, 7), 0);  // the bottom corner is round

    // Dithered: a half over black averages out to half in every channel.
    auto dithered = Image(64, 4, 1, 0x800);
    dithered->FillRect(0, 0, 0, 64, 4);
    dithered->FillRoundRect(CQMRect(0, 0, 64, 4), 0xFFFF, 128, 128, 0, 0);
    double red = 0, green = 0;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 64; ++x) {
            const pixel565::Fields f = pixel565::Split(At(*dithered, x, y));
            // Half of 31 is 15.5, which no single pixel can hold, so each one has to be 15 or 16
            // and only the average over the 64 * 4 = 256 pixels comes close to the half.
            EXPECT_TRUE(f.r == 15 || f.r == 16) << f.r;
            red += f.r;
            green += f.g;
        }
    // 128 rescales to 128 of 256; green corrects only after 64 steps of error, red after 8.
    EXPECT_NEAR(red / 256, 15.5, 0.1);
    EXPECT_GT(green / 256, 31.0);
    EXPECT_LT(green / 256, 32.0);
}
