#include "brevant/ui/shadedarrow.h"

#include <gtest/gtest.h>

#include "brevant/ui/tests/stripfixture.h"

namespace {

using striptest::Green;

constexpr std::uint16_t kGrey = 0x8410;
const CQMRect kArrow(10, 10, 20, 20);

class ShadedArrow : public striptest::StripTest {
protected:
    std::unique_ptr<CDIBDC> Draw(int direction, int style = 0) {
        auto image = std::make_unique<CDIBDC>(40, 40, 0, 0, 0, 0);
        image->Clear(kGrey);
        DrawShadedArrow(image.get(), kArrow, direction, style);
        return image;
    }
};

TEST_F(ShadedArrow, FourDirectionsOnPixels) {
    const struct {
        int direction;
        int insideX, insideY;    // lit by the body
        int outsideX, outsideY;  // beside the triangle
        int edgeX, edgeY, nextX, nextY;
        bool edgeLighter;  // the relief line against the pixel beside it
    } cases[] = {
        {0, 20, 19, 11, 11, 20, 29, 20, 28, true},   // up: white along the base
        {1, 20, 20, 11, 28, 20, 10, 20, 11, false},  // down: black along the top
        {2, 25, 20, 11, 11, 29, 20, 28, 20, true},   // left: white down the right edge
        {3, 14, 20, 28, 11, 10, 20, 11, 20, false},  // right: black down the left edge
    };
    for (const auto& c : cases) {
        const std::unique_ptr<CDIBDC> image = Draw(c.direction);
        const auto at = [&](int x, int y) { return *image->GetPixelAddress(x, y); };
        EXPECT_GT(Green(at(c.insideX, c.insideY)), Green(kGrey)) << c.direction;
        EXPECT_EQ(at(c.outsideX, c.outsideY), kGrey) << c.direction;
        if (c.edgeLighter)
            EXPECT_GT(Green(at(c.edgeX, c.edgeY)), Green(at(c.nextX, c.nextY))) << c.direction;
        else
            EXPECT_LT(Green(at(c.edgeX, c.edgeY)), Green(at(c.nextX, c.nextY))) << c.direction;
        for (int x = 0; x < 40; ++x) {
            EXPECT_EQ(at(x, 9), kGrey) << c.direction;  // nothing outside the rectangle
            EXPECT_EQ(at(x, 30), kGrey) << c.direction;
        }
    }
    // Rows grow more opaque with their index: the up arrow's tip is the brightest.
    const std::unique_ptr<CDIBDC> up = Draw(0);
    EXPECT_GT(Green(*up->GetPixelAddress(20, 12)), Green(*up->GetPixelAddress(20, 27)));
}

TEST_F(ShadedArrow, StyleOneTakesColourFifteenAndScreensAreDrawnThroughACopy) {
    theme.SetColour(15, RGB(255, 0, 0));
    const std::unique_ptr<CDIBDC> red = Draw(1, 1);
    const std::uint16_t p = *red->GetPixelAddress(20, 20);
    EXPECT_GT(p >> 11, kGrey >> 11);
    EXPECT_LT(Green(p), Green(kGrey));

    FillScreen(kGrey);
    CQMDC dc(owner);
    DrawShadedArrow(&dc, kArrow, 0, 0);
    EXPECT_GT(Green(ScreenAt(20, 19)), Green(kGrey));
    EXPECT_EQ(ScreenAt(11, 11), kGrey);
    // Degenerate rectangles draw nothing or stay inside.
    DrawShadedArrow(&dc, {5, 5, 0, 10}, 0, 0);
    DrawShadedArrow(&dc, {5, 5, 10, 1}, 2, 0);
    DrawShadedArrow(&dc, {5, 5, 10, 10}, 7, 0);
    EXPECT_EQ(ScreenAt(7, 7), kGrey);
}

}  // namespace
