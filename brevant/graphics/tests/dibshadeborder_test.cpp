#include <gtest/gtest.h>

#include <cstdint>
#include <tuple>

#include "brevant/graphics/colorfunctions.h"
#include "brevant/graphics/dibdc.h"
#include "brevant/graphics/mathtables.h"
#include "brevant/graphics/tests/blitfixture.h"

namespace {

using pixeltest::At;

constexpr COLORREF kOuter = RGB(255, 255, 255), kInner = 0;
constexpr std::uint16_t kBackground = 0x39E7;
constexpr std::uint8_t kPlane = 9;

// Band 3 ramps, inner side first: alpha 255 x 3 / 4, x 2 / 4, x 1 / 4; colours at t = 0, 1/3, 1.
struct Entry {
    std::uint16_t colour;
    int alpha;
};
const Entry kRamp[3] = {{0, 191}, {ToRGB565(BlendColor(kInner, kOuter, 1.0 / 3)), 127}, {0xFFFF, 63}};

class ShadeBorderTest : public ::testing::Test {
protected:
    // 12 x 14 with an alpha plane of kPlane.
    CDIBDC& Image() {
        dib.Clear(kBackground);
        dib.FillAlpha(kPlane);
        return dib;
    }
    void ExpectEntry(int x, int y, const Entry& e, const char* what) {
        EXPECT_EQ(At(dib, x, y), e.colour) << what << " " << x << "," << y;
        EXPECT_EQ(*dib.GetAlphaAddress(x, y), e.alpha) << what << " " << x << "," << y;
    }
    void ExpectUntouched(int x, int y, const char* what) { ExpectEntry(x, y, {kBackground, kPlane}, what); }

    CMathTables tables;
    CDIBDC dib{12, 14, 0, 0, 0, 0};
};

}  // namespace

// Band 3, radius 2, all corners round: the straight edges take entries 0 and 1 from the inside
// out, the corners the entry of their distance beyond the radius.
TEST_F(ShadeBorderTest, RoundedBandRamps) {
    Image().ShadeBorder(3, 2, kOuter, kInner, -1, 255, 0, false);
    const std::tuple<int, int, int> straight[] = {{5, 1, 0}, {6, 0, 1}, {1, 5, 0}, {0, 8, 1}, {10, 6, 0},
                                                  {11, 8, 1}, {5, 12, 0}, {6, 13, 1}};
    for (const auto& [x, y, i] : straight) ExpectEntry(x, y, kRamp[i], "edge");
    // Top-left corner, (4 - p, 4 - q) for distance sqrt(p^2 + q^2) from its inner point.
    const std::tuple<int, int, int> corner[] = {{2, 4, 0}, {1, 4, 1}, {0, 4, 2}, {4, 0, 2}, {1, 1, 2}};
    for (const auto& [x, y, i] : corner) {
        ExpectEntry(x, y, kRamp[i], "top-left");
        ExpectEntry(11 - x, 13 - y, kRamp[i], "bottom-right");
    }
    ExpectUntouched(0, 0, "beyond the band");
    ExpectUntouched(4, 4, "inside the radius");
    ExpectUntouched(6, 6, "middle");
}

TEST_F(ShadeBorderTest, NegativeBandReversesTheRamps) {
    Image().ShadeBorder(-3, 2, kOuter, kInner, -1, 255, 0, false);
    ExpectEntry(0, 4, kRamp[0], "outermost corner pixel");
    ExpectEntry(2, 4, kRamp[2], "innermost corner pixel");
    ExpectEntry(6, 0, kRamp[1], "edge");
}

// Square corners keep their colours; only the alpha follows the ramp by distance.
TEST_F(ShadeBorderTest, SquareCornersSetAlphaOnly) {
    Image().ShadeBorder(3, 2, kOuter, kInner, 2, 255, 0, false);
    EXPECT_EQ(*dib.GetAlphaAddress(9, 2), kRamp[0].alpha);   // p = q = 0
    EXPECT_EQ(*dib.GetAlphaAddress(11, 0), kRamp[2].alpha);  // distance 2
    EXPECT_EQ(At(dib, 9, 2), kBackground);
    EXPECT_EQ(*dib.GetAlphaAddress(0, 13), kRamp[2].alpha);  // bottom-left
    ExpectEntry(1, 1, kRamp[2], "round top-left");
}

// Fill paints the inner colour over the image and the whole plane at least 200; outside the band
// the rounded corners become clear. Band 1 has no straight edges.
TEST_F(ShadeBorderTest, FillAndSingleRowBand) {
    CDIBDC plain(16, 16, 0, 0, 0, 0);
    plain.Clear(kBackground);
    plain.ShadeBorder(1, 6, kOuter, kInner, -1, 150, 0, true);
    ASSERT_NE(plain.GetAlphaPlane(), nullptr);
    for (int y = 0; y < 16; ++y) {
        EXPECT_EQ(At(plain, 8, y), 0) << y;
        EXPECT_EQ(*plain.GetAlphaAddress(8, y), 200) << y;
    }
    EXPECT_EQ(*plain.GetAlphaAddress(0, 7), 200);  // no straight edge
    EXPECT_EQ(*plain.GetAlphaAddress(0, 6), 75);   // the corner's one entry: 150 x 1 / 2
    EXPECT_EQ(*plain.GetAlphaAddress(0, 0), 0);    // beyond the band
}
