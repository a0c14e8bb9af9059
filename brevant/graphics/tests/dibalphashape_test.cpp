/*
 * Tests the operations that shape or read an image's 8-bit alpha plane: rectangles, rounded
 * corners, blur and area samples. The plane is stored apart from the RGB565 pixels and uses the
 * same stride, so its rows can be longer than the image is wide. The tests fill it with FillAlpha
 * before they address single values, since a new image has no plane.
 */
#include <gtest/gtest.h>

#include <vector>

#include "brevant/graphics/dibdc.h"
#include "brevant/graphics/mathtables.h"
#include "brevant/graphics/tests/blitfixture.h"
#include "brevant/graphics/tests/pixelcheck.h"
#include "platform/debugoutput.h"

namespace {

// The whole alpha plane, row after row.
std::vector<int> Plane(CDIBDC& dib) {
    return std::vector<int>(dib.GetAlphaPlane(), dib.GetAlphaPlane() + dib.m_stride * dib.m_height);
}

class AlphaShapeTest : public ::testing::Test {
protected:
    CMathTables tables;
    platform::DebugCapture debug;
};

}  // namespace

TEST_F(AlphaShapeTest, RectanglesAndCorners) {
    CDIBDC dib(8, 6, 0, 0, 0, 0);
    dib.FillAlpha(0);
    dib.SetOrigin(2, 2);  // not applied
    // The rectangle is given as position and size: columns 1 to 3 and rows 2 to 3.
    dib.FillAlphaRect(CQMRect(1, 2, 3, 2), 77);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x) EXPECT_EQ(*dib.GetAlphaAddress(x, y), x >= 1 && x < 4 && y >= 2 && y < 4 ? 77 : 0);

    dib.FillAlpha(255);
    const std::vector<int> full = Plane(dib);
    dib.SetOrigin(0, 0);
    dib.SetCornerAlpha(0, 0, 0, 8, 6, 0);  // radius 0: nothing
    EXPECT_EQ(Plane(dib), full);
    dib.SetCornerAlpha(0, 0, 0, 8, 6, 9);  // radius limited to h / 2 = 3
    std::vector<CQMPoint> points;
    CDIBDC::BuildQuarterCircle(points, 3, true);
    std::vector<int> expected = full;
    // Each point of the quarter circle clears its row and the row mirrored in the 6-row height,
    // from both sides up to the arc. A point with p.x = 2 clears columns 0 to 1 and 6 to 7.
    for (const CQMPoint& p : points)
        for (int row : {2 + p.y, 3 - p.y})
            for (int x = 0; x < 8; ++x)
                if (x <= 3 - p.x || x >= 7 - (3 - p.x)) expected[row * 8 + x] = 0;
    EXPECT_EQ(Plane(dib), expected);
}

TEST_F(AlphaShapeTest, RoundedAlphaRectangles) {
    auto dib = pixeltest::PatternImage(12, 10, 0, 1);
    const pixeltest::Snapshot before(*dib);
    dib->FillAlpha(0);
    dib->FillRoundRectAlpha(RGB(0, 255, 0), 1, 1, 10, 8, 3, 100);
    // The colour fills the whole rectangle, corners included; only the alpha plane carries the
    // rounding.
    pixeltest::ExpectPixels("colour", pixeltest::Rows(*dib), [&](int x, int y) {
        return x >= 1 && x < 11 && y >= 1 && y < 9 ? std::uint16_t{0x07E0} : before(x, y);
    });
    EXPECT_EQ(*dib->GetAlphaAddress(5, 4), 255);  // inside
    EXPECT_EQ(*dib->GetAlphaAddress(0, 4), 0);    // outside the rectangle
    // Symmetric in all four corners, falling towards the outer corner.
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            const int a = *dib->GetAlphaAddress(1 + i, 1 + j);
            EXPECT_EQ(a, *dib->GetAlphaAddress(10 - i, 1 + j));
            EXPECT_EQ(a, *dib->GetAlphaAddress(1 + i, 8 - j));
            EXPECT_EQ(a, *dib->GetAlphaAddress(10 - i, 8 - j));
        }
    // The pixel is 11 sixteenths past 56, which takes off 16 * 11 = 176 and leaves 79; the last
    // scaling makes that 78.
    EXPECT_EQ(*dib->GetAlphaAddress(1, 1), (255 - 16 * (67 - 56)) * 255 / 256);  // sqrt(18) = 67 sixteenths
    EXPECT_EQ(*dib->GetAlphaAddress(3, 1), 254);  // fully covered corner pixel: 255 x 255 / 256
    EXPECT_EQ(*dib->GetAlphaAddress(4, 1), 255);
    EXPECT_GT(*dib->GetAlphaAddress(2, 1), 0);
    EXPECT_LT(*dib->GetAlphaAddress(2, 1), 254);

    CDIBDC half(6, 6, 0, 0, 0, 0);
    half.FillAlpha(0);
    // 255 * 50 / 100 = 127.
    half.FillRoundRectAlpha(0, 0, 0, 6, 6, 0, 50);  // radius 0: a plain rectangle of 127
    for (int y = 0; y < 6; ++y) EXPECT_EQ(*half.GetAlphaAddress(5, y), 127);
}

TEST_F(AlphaShapeTest, BlurKeepsTheInsideAndClearsTheRing) {
    CDIBDC dib(6, 5, 0, 0, 0, 0);
    dib.BlurAlpha();  // no plane: nothing
    EXPECT_EQ(dib.GetAlphaPlane(), nullptr);
    dib.FillAlpha(255);
    dib.BlurAlpha();
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 8; ++x) {
            // Rows of 6 pixels have a stride of 8 here, and the blur works on the stride: the
            // cleared ring runs through column 7, not column 5.
            const bool ring = y == 0 || y == 4 || x == 0 || x == 7;
            EXPECT_EQ(*dib.GetAlphaAddress(x, y), ring ? 0 : 255) << x << "," << y;
        }
    dib.FillAlpha(0);
    *dib.GetAlphaAddress(2, 2) = 90;
    dib.BlurAlpha();
    // The blur averages 3 by 3 values, so a single 90 gives 90 / 9 = 10 even to its diagonal
    // neighbour; column 4 is two away and gets nothing.
    EXPECT_EQ(*dib.GetAlphaAddress(1, 1), 10);
    EXPECT_EQ(*dib.GetAlphaAddress(4, 2), 0);
}

TEST_F(AlphaShapeTest, AreaSamplesOfAReduction) {
    CDIBDC dib(4, 4, 0, 0, 0, 0);
    dib.FillAlpha(0);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) *dib.GetAlphaAddress(x, y) = static_cast<std::uint8_t>(x < 2 ? 200 : 100);
    // The arguments are a cell and the size of the reduced image: cell (0, 0) of 2 by 2 covers the
    // two left columns and two rows.
    EXPECT_EQ(dib.SampleAlphaArea(0, 0, 2, 2), 200);
    EXPECT_EQ(dib.SampleAlphaArea(1, 1, 2, 2), 100);
    EXPECT_EQ(dib.SampleAlphaArea(0, 0, 1, 1), 150);
    // Three columns to two: the middle one is shared, half to each side.
    EXPECT_EQ(dib.SampleAlphaArea(0, 0, 3, 4), 200);
    *dib.GetAlphaAddress(1, 0) = 0;
    // Four columns go into three, so the first cell covers column 0 and a third of column 1, with
    // weights 256 and 256 / 3 = 85. With column 1 at 0 this is 51200 / 341 = 150.
    EXPECT_EQ(dib.SampleAlphaArea(0, 0, 3, 4), (200 * 256 + 0 * 85) / (256 + 85));
    // A box within one cell (an enlargement) reads that cell.
    EXPECT_EQ(dib.SampleAlphaArea(3, 0, 8, 8), 0);
    // Cell 7 of 8 maps to 7 * 4 / 8 = 3, the last column and row.
    EXPECT_EQ(dib.SampleAlphaArea(7, 7, 8, 8), 100);
}
