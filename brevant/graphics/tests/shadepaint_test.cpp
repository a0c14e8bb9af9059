#include <gtest/gtest.h>

#include <cstdint>

#include "brevant/graphics/alphadibdc.h"
#include "brevant/graphics/mathtables.h"
#include "brevant/graphics/shadedib.h"
#include "brevant/graphics/tests/blitfixture.h"
#include "brevant/graphics/tests/testmetrics.h"
#include "platform/debugoutput.h"

namespace {

using pixeltest::At;
using pixeltest::ExpectPixels;
using pixeltest::Rows;

constexpr std::uint16_t Rgb565(int r, int g, int b) { return static_cast<std::uint16_t>(r << 11 | g << 5 | b); }

// RGB(80, 120, 160): red 10, green 30, blue 20 in RGB565.
constexpr COLORREF kColour = RGB(80, 120, 160);
constexpr std::uint16_t kColour565 = Rgb565(10, 30, 20);
constexpr std::uint16_t kOld = Rgb565(2, 40, 6);

void SetCell(CShadeDIB& shape, int x, int y, std::uint16_t cell) { *shape.GetPixelAddress(x, y) = cell; }

class ShadePaintTest : public ::testing::Test {
protected:
    CMathTables tables;
    platform::DebugCapture debug;
};

// One cell per case in a row of a 1-row shape; the expected pixel over kOld.
struct CellCase {
    std::uint16_t cell;
    std::uint16_t pixel;
    std::uint8_t alpha;  // on an alpha target
};

// Lit by hand: level 200 adds 72 (9 red and blue steps, 18 green); 40 takes 88 off (11 steps,
// floored, green 22); 100 takes 28 (3 steps, green 7); 101 takes 27 (green still 7: rounded up).
const CellCase kCellCases[] = {
    {0x00FF, kColour565, 255},              // interior: flat
    {0x0008, kColour565, 255},              // unlit edge: flat
    {0xC811, Rgb565(19, 48, 29), 255},      // covered, brightened
    {0x2811, Rgb565(0, 8, 9), 255},         // covered, darkened
    {0x6414, Rgb565(7, 23, 17), 255},
    {0x6514, Rgb565(7, 23, 17), 255},
    {0x8008, Rgb565(6, 35, 13), 128},       // half an edge pixel over the old one
    {0x0000, kOld, 0},                      // empty: untouched
};

}  // namespace

TEST_F(ShadePaintTest, PaintCellsLightsBlendsAndFillsFlat) {
    const int n = static_cast<int>(std::size(kCellCases));
    CShadeDIB shape(n, 1, 0);
    for (int i = 0; i < n; ++i) SetCell(shape, i, 0, kCellCases[i].cell);
    CDIBDC plain(n, 1, 0, 0, 0, 0);
    plain.Clear(kOld);
    shape.PaintShape(&plain, 0, 0, kColour);
    ExpectPixels("paint-cells", Rows(plain), [](int x, int) { return kCellCases[x].pixel; });
}

TEST_F(ShadePaintTest, PaintingAnAlphaImageSetsCoverageAsOpacity) {
    const int n = static_cast<int>(std::size(kCellCases));
    CShadeDIB shape(n, 1, 0);
    for (int i = 0; i < n; ++i) SetCell(shape, i, 0, kCellCases[i].cell);
    CAlphaDIBDC image(n, 1, 0, 0, 0);
    image.Clear(kOld);
    shape.PaintShape(&image, 0, 0, kColour);
    for (int i = 0; i < n; ++i) {
        EXPECT_EQ(*image.GetAlphaAddress(i, 0), kCellCases[i].alpha) << i;
        // An edge cell on an alpha image is written, not blended: the alpha does the blending.
        const std::uint16_t expected = kCellCases[i].cell == 0x8008 ? kColour565 : kCellCases[i].pixel;
        EXPECT_EQ(At(image, i, 0), expected) << i;
    }
}

TEST_F(ShadePaintTest, SolidAreasPaintLikeTheirCells) {
    for (COLORREF colour : {kColour, RGB(255, 255, 255), RGB(0, 0, 0)}) {
        CShadeDIB listed(40, 24, CShadeDIB::kKeepAreas), plain(40, 24, 0);
        listed.BuildBevelShape(6, 2, 0, 1, 0, 0);
        plain.BuildBevelShape(6, 2, 0, 1, 0, 0);
        auto a = pixeltest::PatternImage(44, 28, 0, 1);
        auto b = pixeltest::PatternImage(44, 28, 0, 1);
        listed.PaintShape(a.get(), 2, 3, colour);
        plain.PaintShape(b.get(), 2, 3, colour);
        ExpectPixels("solid-areas", Rows(*a), [&](int x, int y) { return At(*b, x, y); });
        EXPECT_EQ(At(*a, 22, 15), ToRGB565(colour));   // the flat interior
        EXPECT_EQ(At(*a, 2, 3), pixeltest::Pattern(2, 3, 1));  // outside the rounded corner
    }
}

TEST_F(ShadePaintTest, GradientRunsDownTheTargetAndCanSpareEdges) {
    CShadeDIB shape(4, 64, 0);
    shape.FillCells(CShadeDIB::kSolid, {0, 0, 3, 64});
    for (int y = 0; y < 64; ++y) SetCell(shape, 3, y, 0x8008);
    for (int flags : {0, 2}) {
        CDIBDC image(4, 64, 0, 0, 0, 0);
        image.Clear(kOld);
        shape.PaintShapeGradient(&image, 0, 0, RGB(0, 0, 0), RGB(255, 255, 255), flags);
        EXPECT_EQ(At(image, 0, 0), 0);
        int last = -1;
        for (int y = 0; y < 64; ++y) {
            const int green = At(image, 1, y) >> 5 & 63;
            EXPECT_GE(green, last - 1) << y;  // dithered, but rising
            last = green;
            EXPECT_EQ(At(image, 3, y) == kOld, (flags & 2) != 0) << y;
        }
        EXPECT_GE(last, 60);
    }
}

TEST_F(ShadePaintTest, AreaGradientFillsSolidRectanglesAndMakesThemOpaque) {
    CShadeDIB shape(30, 30, CShadeDIB::kKeepAreas);
    shape.BuildBevelShape(4, 2, 0, 0, 0, 0);
    CAlphaDIBDC image(30, 30, 0, 0, 0);
    shape.PaintShapeGradient(&image, 0, 0, RGB(0, 0, 255), RGB(0, 0, 255), 0);
    EXPECT_EQ(At(image, 15, 15), Rgb565(0, 0, 31));
    EXPECT_EQ(*image.GetAlphaAddress(15, 15), 255);
    EXPECT_EQ(*image.GetAlphaAddress(0, 0), 0);
}

TEST_F(ShadePaintTest, LightingChangesOnlyLitPixels) {
    CShadeDIB shape(4, 1, 0);
    SetCell(shape, 0, 0, 0xC811);
    SetCell(shape, 1, 0, 0x2808);
    SetCell(shape, 2, 0, 0x00FF);  // solid cells carry no light
    CDIBDC plain(4, 1, 0, 0, 0, 0);
    plain.Clear(kColour565);
    shape.ApplyLighting(&plain, 0, 0);
    const std::uint16_t expected[] = {Rgb565(19, 48, 29), Rgb565(0, 8, 9), kColour565, kColour565};
    ExpectPixels("lighting", Rows(plain), [&](int x, int) { return expected[x]; });

    // An alpha image receives a black or white overlay whose opacity is the light's strength.
    CAlphaDIBDC overlay(4, 1, 0, 0, 0);
    overlay.Clear(kColour565);
    shape.ApplyLighting(&overlay, 0, 0);
    EXPECT_EQ(At(overlay, 0, 0), 0xFFFF);
    EXPECT_EQ(*overlay.GetAlphaAddress(0, 0), 72);  // 16 x 72 >> 4
    EXPECT_EQ(At(overlay, 1, 0), 0);
    EXPECT_EQ(*overlay.GetAlphaAddress(1, 0), 44);  // 8 x 88 >> 4
    EXPECT_EQ(*overlay.GetAlphaAddress(2, 0), 0);
}

class CurvedLightTest : public ShadePaintTest {
protected:
    void SetUp() override {
        metrics.shadowBlur = 4;            // band rows
        metrics.shadowStrength = 80;       // start brightness
        metrics.shadowPercent = 50;        // end, percent of the start
        metrics.shadowSecondStrength = 0;  // no glow
    }
    pixeltest::TestMetrics metrics;
};

TEST_F(CurvedLightTest, BrightnessFallsDownTheUpperHalfAndTheBandRoundsOff) {
    CShadeDIB shape(40, 40, 0);
    shape.FillCells(CShadeDIB::kSolid, {0, 0, 40, 40});
    CDIBDC image(40, 40, 0, 0, 0, 0);
    image.Clear(0);
    shape.ApplyCurvedLight(&image, 0, 0);
    // v = 80 - 2 x row over 20 rows: red and blue gain v / 8, green v / 4.
    EXPECT_EQ(At(image, 20, 0), Rgb565(10, 20, 10));
    EXPECT_EQ(At(image, 20, 15), Rgb565(6, 12, 6));
    EXPECT_EQ(At(image, 0, 16), Rgb565(6, 12, 6));  // first band row: the whole run
    EXPECT_EQ(At(image, 0, 19), 0);                 // last band row: narrowed ...
    EXPECT_EQ(At(image, 20, 19), Rgb565(2, 5, 2));  // ... and at half strength
    for (int y = 20; y < 40; ++y) EXPECT_EQ(At(image, 20, y), 0) << y;
}

TEST_F(CurvedLightTest, ShapeBelowTheMiddleGetsOnlyTheGlow) {
    metrics.shadowSecondStrength = 40;
    CShadeDIB shape(40, 40, 0);
    shape.FillCells(CShadeDIB::kSolid, {0, 25, 40, 15});
    CDIBDC image(40, 40, 0, 0, 0, 0);
    image.Clear(0);
    shape.ApplyCurvedLight(&image, 0, 0);
    // Row 20 + r of the lower half gains v = 40 x r / 20.
    ExpectPixels("glow", Rows(image), [](int, int y) -> std::uint16_t {
        if (y < 25) return 0;
        const int v = 2 * (y - 20);
        return Rgb565(v / 8, v / 4, v / 8);
    });
}
