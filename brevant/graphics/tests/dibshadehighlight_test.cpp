#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "brevant/graphics/dibdc.h"
#include "brevant/graphics/spanlist.h"
#include "brevant/graphics/tests/blitfixture.h"
#include "brevant/graphics/tests/pixelcheck.h"

namespace {

using pixeltest::At;
using pixeltest::ExpectPixels;
using pixeltest::Rows;

constexpr COLORREF kTop = 0, kBottom = RGB(255, 255, 255), kRed = RGB(255, 0, 0);
const CQMRect kArea(2, 3, 16, 12);

// Whether (x, y) of the area lies outside its rounded corners.
std::vector<bool> CornerAreas(int radius) {
    CSpanList spans;
    spans.AddCornerAreas(kArea.width, kArea.height, 0, radius, 4);
    std::vector<bool> outside(static_cast<std::size_t>(kArea.width * kArea.height), false);
    for (int i = 0; i < spans.count; ++i)
        for (int x = spans.x[i]; x < spans.x[i] + spans.length[i]; ++x)
            outside[static_cast<std::size_t>(spans.y[i] * kArea.width + x)] = true;
    return outside;
}

}  // namespace

// The gradient covers the rectangle (first row the top colour; with a middle colour at full
// strength, the middle row that colour) while the corners outside the radius and everything
// around keep their pixels.
TEST(HighlightTest, GradientInsideTheRoundedRectangle) {
    platform::DebugCapture debug;
    const std::vector<bool> corner = CornerAreas(4);
    ASSERT_TRUE(corner[0]);
    struct Case {
        const char* name;
        int midPercent;
        int midRow;
        std::uint16_t midColour;
    };
    for (const Case& c : {Case{"one gradient", 0, -1, 0}, Case{"through red", 100, 6, 0xF800}}) {
        auto image = pixeltest::PatternImage(20, 18, 0, 5);
        const pixeltest::Snapshot before(*image);
        image->DrawHighlight(kArea, kTop, kBottom, kRed, 100, c.midPercent, 4);
        for (int y = 0; y < 18; ++y)
            for (int x = 0; x < 20; ++x) {
                const int ax = x - kArea.x, ay = y - kArea.y;
                const bool inside = ax >= 0 && ax < kArea.width && ay >= 0 && ay < kArea.height;
                if (!inside || corner[static_cast<std::size_t>(ay * kArea.width + ax)]) {
                    EXPECT_EQ(At(*image, x, y), before(x, y)) << c.name << " " << x << "," << y;
                    continue;
                }
                const std::uint16_t p = At(*image, x, y);
                // Full channels dither to exact pixels.
                const std::uint16_t want = ay == 0 ? 0 : ay == c.midRow ? c.midColour : p;
                EXPECT_EQ(p, want) << c.name << " " << x << "," << y;
                EXPECT_TRUE(ay < kArea.height - 1 || p > 0xC000) << c.name << " " << x;
            }
    }
}

// At half strength the gradient is blended with what was there.
TEST(HighlightTest, PercentBlendsWithThePixelsBeneath) {
    platform::DebugCapture debug;
    CDIBDC image(20, 18, 0, 0, 0, 0);
    image.Clear(0xFFFF);
    image.DrawHighlight(kArea, kTop, kTop, kTop, 50, 0, 4);
    const std::uint16_t middle = At(image, 10, 9);
    EXPECT_NE(middle, 0xFFFF);
    EXPECT_NE(middle, 0);
    EXPECT_EQ(At(image, 2, 3), 0xFFFF);
}
