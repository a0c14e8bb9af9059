#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "brevant/graphics/mathtables.h"
#include "brevant/graphics/pixel565.h"
#include "brevant/graphics/qmdc.h"
#include "brevant/graphics/shadedib.h"
#include "platform/debugoutput.h"

namespace {

using pixel565::Pack;

// A shape shaded straight into its pixels, which start as kOld.
constexpr std::uint16_t kOld = Pack(20, 32, 6);
constexpr COLORREF kBase = RGB(64, 128, 192);  // fields 8, 32, 24

std::uint16_t At(CShadeDIB& shape, int x, int y) { return *shape.GetPixelAddress(x, y); }

class ShadeDirectTest : public ::testing::Test {
protected:
    static std::unique_ptr<CShadeDIB> Shaded(int style) {
        auto shape = std::make_unique<CShadeDIB>(40, 24, CShadeDIB::kDirectShading);
        shape->Clear(kOld);
        shape->SetGradientColors(RGB(0, 0, 0), RGB(255, 255, 255));
        shape->BuildBevelShape(6, 2, style, 0, kBase, 0);
        return shape;
    }
    CMathTables tables;
    platform::DebugCapture debug;
};

}  // namespace

TEST_F(ShadeDirectTest, StyleAndModeSelectTheShader) {
    struct Case {
        std::uint32_t options;
        int mode, style;
        ShadeFunction shader;
    };
    const Case cases[] = {
        {0, 1, 4, &CShadeDIB::ShadeCellLit},
        {0, 4, 0, &CShadeDIB::ShadeCellFlat},
        {CShadeDIB::kDirectShading, 2, 4, &CShadeDIB::PaintRecordColorLit},
        {CShadeDIB::kDirectShading, 3, 4, &CShadeDIB::PaintRecordColorFlat},
        {CShadeDIB::kDirectShading, 1, 0, &CShadeDIB::PaintPixelLit},
        {CShadeDIB::kDirectShading, 4, 2, &CShadeDIB::PaintPixelFlat},
        {CShadeDIB::kDirectShading, 1, 3, &CShadeDIB::ShadePixelLit},
        {CShadeDIB::kDirectShading, 3, 1, &CShadeDIB::ShadePixelFlat},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CShadeDIB(1, 1, c.options).SelectShader(c.mode, c.style), c.shader) << c.mode << "/" << c.style;
    EXPECT_EQ(CShadeDIB(1, 1, CShadeDIB::kDirectShading).SelectShader(0, 4), &CShadeDIB::ShadeCellLit);
    EXPECT_TRUE(debug.Contains(u"shadedib(line 4971)"));
}

// Depth 2 (bevel 32), radius 6, at the middle of each edge; levels worked out by hand: the top
// edge's outer row is level 145 at weight 8, its next row level 134 at full weight.
TEST_F(ShadeDirectTest, RaisedBevelPaintsTheBaseColourLitAndBlended) {
    const auto shape = Shaded(0);
    // 145: red and blue + 2, green + 4, then half over the old pixel.
    EXPECT_EQ(At(*shape, 20, 0), Pack((10 + 20) / 2, (36 + 32) / 2, (26 + 6) / 2));
    EXPECT_EQ(At(*shape, 20, 1), Pack(8, 33, 24));  // 134: green + 1
    EXPECT_EQ(At(*shape, 20, 2), ToRGB565(kBase));  // past the bevel
    EXPECT_EQ(At(*shape, 20, 12), ToRGB565(kBase));  // the flat interior
    EXPECT_EQ(At(*shape, 0, 0), kOld);               // outside the rounded corner
    EXPECT_TRUE(debug.Lines().empty());
}

TEST_F(ShadeDirectTest, EngravedBevelOnlyLightsWhatIsThere) {
    const auto shape = Shaded(1);
    // Top row: depth 24 of 32, flat level 122, green down 2. Next row: level 84 pulled to 106 by
    // its weight 8: red and blue - 2, green - 6.
    EXPECT_EQ(At(*shape, 20, 0), Pack(20, 30, 6));
    EXPECT_EQ(At(*shape, 20, 1), Pack(18, 26, 4));
    EXPECT_EQ(At(*shape, 20, 12), kOld);
    EXPECT_EQ(At(*shape, 0, 0), kOld);
}

TEST_F(ShadeDirectTest, StyleFourRowsFollowTheVerticalGradient) {
    const auto shape = Shaded(4);
    for (int y = 3; y <= 20; ++y) {
        const int k = y * 64 / 24;
        const std::uint16_t row = Pack(31 * k / 64, 63 * k / 64, 31 * k / 64);
        EXPECT_EQ(At(*shape, 20, y), row) << y;
        if (y > 6 && y < 17) {
            EXPECT_EQ(At(*shape, 3, y), row) << y;  // beside the side bevel
        }
    }
    EXPECT_EQ(At(*shape, 20, 1), Pack(0, 2, 0));  // row colour (0, 1, 0) lit by 134
}
