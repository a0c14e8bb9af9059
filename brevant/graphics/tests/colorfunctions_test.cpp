/*
 * Checks arithmetic on COLORREF channels against worked results, then the 3D boxes and frames that
 * draw in lightened and darkened edge colours. The drawing tests share a fixture whose 12 by 12
 * image starts filled with 0, so what a call leaves alone stays 0. BoxRings and FrameOfThickness
 * compute their expected edges with ScaleColor, so a change in its rounding moves both sides of
 * those comparisons, and only the fixed values of the arithmetic tests would show it.
 */
#include "brevant/graphics/colorfunctions.h"

#include <gtest/gtest.h>

#include "brevant/graphics/dibdc.h"
#include "brevant/graphics/tests/pixelcheck.h"

namespace {

TEST(ColorFunctionsTest, ChannelArithmetic) {
    // Channels are truncated after scaling: 208 * 1.207 = 251.06 gives 251, 0xFB. Results above
    // 255 stop at 255 and negative ones at 0.
    EXPECT_EQ(ScaleColor(1.207f, 0xD0D0D0), 0xFBFBFBu);
    EXPECT_EQ(ScaleColor(1.207f, 0xFFFFFF), 0xFFFFFFu);
    EXPECT_EQ(ScaleColor(0.5, 0x0080FF), 0x00407Fu);
    EXPECT_EQ(ScaleColor(-1.0, 0x102030), 0u);
    EXPECT_EQ(ScaleColorPercent(150, 0x20C010), 0x30FF18u);
    EXPECT_EQ(BlendColorPercent(0x000000, 0xFFFFFF, 50), 0x7F7F7Fu);
    // The percentage is the share of the second colour: green 255 * 25 / 100 = 63 (0x3F), red 255
    // * 75 / 100 = 191 (0xBF).
    EXPECT_EQ(BlendColorPercent(0x0000FF, 0x00FF00, 25), 0x003FBFu);
    EXPECT_EQ(BlendColor(0x000000, 0xFFFFFF, 0.5), 0x7F7F7Fu);
    EXPECT_EQ(BlendColor(0x102030, 0x102030, 0.3), 0x102030u);
}

TEST(ColorFunctionsTest, ShiftBrightnessKeepsTheDifference) {
    struct Case {
        COLORREF colour;
        int delta;
        COLORREF first, second;
    };
    // The two results stay delta apart even at the ends of the range. 240 + 30 would be 270, so
    // both move down by 15, to 225 and 255; 10 - 30 moves both up by 20, to 30 and 0.
    const Case cases[] = {
        {0x0A0A0A, -30, 0x1E1E1E, 0x000000},
        {0x0A0A0A, 30, 0x0A0A0A, 0x282828},
        {0xF0F0F0, 30, 0xE1E1E1, 0xFFFFFF},
        {0x808080, -16, 0x808080, 0x707070},
        {0x00FF10, 0, 0x00FF10, 0x00FF10},
    };
    for (const Case& c : cases) {
        // No expected value is 1, so an output left unset fails the comparison.
        COLORREF first = 1, second = 1;
        ShiftColorBrightness(c.colour, c.delta, first, second);
        EXPECT_EQ(first, c.first) << std::hex << c.colour << " " << std::dec << c.delta;
        EXPECT_EQ(second, c.second) << std::hex << c.colour << " " << std::dec << c.delta;
    }
}

class Draw3DTest : public ::testing::Test {
protected:
    Draw3DTest() : dib(12, 12) { dib.FillRect(0, 0, 0, 12, 12); }
    platform::PixelRows Rows() { return {dib.m_pBits, dib.GetRowPixels(), dib.m_width, dib.m_height}; }
    CDIBDC dib;
};

TEST_F(Draw3DTest, BoxOfDepthZeroOnlyFills) {
    // The corner (9, 9) belongs to the box, so the expected area ends before 10.
    dib.Draw3DBox(0x404040, 0xFFFFFF, 1, 1, 1, 9, 9, 0);
    pixeltest::ExpectPixels("box0", Rows(), pixeltest::Box({1, 1, 10, 10}, ToRGB565(0x404040), 0));
}

// Depth 2 on (0, 0)-(9, 9): rings of lines, the bottom-right ones drawn last.
TEST_F(Draw3DTest, BoxRings) {
    const COLORREF edge = RGB(100, 100, 100);
    // The second ring lies one pixel further in, from (1, 1) to (8, 8). An edge of 100 gives 120
    // for light and 50 for dark.
    dib.Draw3DBox(RGB(10, 10, 10), edge, 1, 0, 0, 9, 9, 2);
    const std::uint16_t light = ToRGB565(ScaleColor(1.0f + 0.207f, edge));
    const std::uint16_t dark = ToRGB565(ScaleColor(1.0f - 0.5f, edge));
    const std::uint16_t face = ToRGB565(RGB(10, 10, 10));
    auto at = [&](int x, int y) { return *dib.GetPixelAddress(x, y); };
    EXPECT_EQ(at(0, 0), light);
    EXPECT_EQ(at(0, 8), light);   // the outer left line, (0, 0) to (0, 9)
    EXPECT_EQ(at(1, 7), light);   // the inner one, (1, 1) to (1, 8)
    EXPECT_EQ(at(1, 8), dark);    // the inner bottom line owns the corner
    EXPECT_EQ(at(9, 3), dark);
    EXPECT_EQ(at(5, 9), dark);
    EXPECT_EQ(at(5, 5), face);
    EXPECT_EQ(at(10, 10), 0);
}

TEST_F(Draw3DTest, BlackEdgeGetsAGreyLight) {
    // Scaling black gives black again, so the light edge needs a grey of its own to be seen.
    dib.Draw3DBox(0x000000, 1, 0, 0, 9, 9, 1);
    EXPECT_EQ(*dib.GetPixelAddress(0, 4), ToRGB565(0x808080));
    EXPECT_EQ(*dib.GetPixelAddress(9, 4), 0);
}

TEST_F(Draw3DTest, FrameOfThickness) {
    const COLORREF colour = RGB(200, 100, 50);
    dib.Draw3DFrame(CQMRect(0, 0, 10, 10), 2, colour, 0);
    const std::uint16_t light = ToRGB565(ScaleColor(1.207f, colour));
    const std::uint16_t dark = ToRGB565(ScaleColor(0.5f, colour));
    EXPECT_EQ(*dib.GetPixelAddress(0, 5), dark);   // sunken: top and left dark
    EXPECT_EQ(*dib.GetPixelAddress(1, 5), dark);
    EXPECT_EQ(*dib.GetPixelAddress(5, 9), light);
    EXPECT_EQ(*dib.GetPixelAddress(8, 5), light);
    EXPECT_EQ(*dib.GetPixelAddress(5, 5), 0);
    // Clears the first frame, so that a 0 at the corner shows that thickness 0 draws nothing.
    dib.FillRect(0, 0, 0, 12, 12);
    dib.Draw3DFrame(CQMRect(0, 0, 10, 10), 0, colour, 1);
    EXPECT_EQ(*dib.GetPixelAddress(0, 0), 0);
}

TEST(ColorFunctionsTest, ScaleByPercentAndSaturatedSum) {
    EXPECT_EQ(ScaleColorPercent(50, RGB(200, 100, 10)), RGB(100, 50, 5));
    EXPECT_EQ(ScaleColorPercent(200, RGB(200, 100, 10)), RGB(255, 200, 20));
    EXPECT_EQ(AddColorsSaturated(RGB(200, 100, 10), RGB(100, 100, 10)), RGB(255, 200, 20));
}

}  // namespace
