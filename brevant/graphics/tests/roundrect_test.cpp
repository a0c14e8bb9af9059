#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <tuple>
#include <utility>
#include <vector>

#include "brevant/graphics/alphadibdc.h"
#include "brevant/graphics/colorfunctions.h"
#include "brevant/graphics/mathtables.h"
#include "brevant/graphics/roundrect.h"
#include "brevant/graphics/tests/blitfixture.h"
#include "brevant/graphics/tests/pixelcheck.h"

namespace {

using pixeltest::At;
using pixeltest::ExpectPixels;
using pixeltest::PerChannel;
using pixeltest::Rows;

constexpr COLORREF kWhite = RGB(255, 255, 255), kBlack = 0, kFace = RGB(128, 128, 128);
constexpr std::uint16_t kBackground = 0x18E3;

// Every field times k / 16.
std::uint16_t Scaled(std::uint16_t p, int k) { return PerChannel(p, 0, [k](int, int s, int) { return s * k / 16; }); }
// (s x a + d x (16 - a)) / 16 per field.
std::uint16_t Mixed(std::uint16_t s, std::uint16_t d, int a) {
    return PerChannel(s, d, [a](int, int sc, int dc) { return (sc * a + dc * (16 - a)) / 16; });
}

std::unique_ptr<CDIBDC> Cleared(int width, int height, std::uint16_t colour) {
    auto dib = std::make_unique<CDIBDC>(width, height, 0, 0, 0, 0);
    dib->Clear(colour);
    return dib;
}

class RoundRectTest : public ::testing::Test {
protected:
    CMathTables tables;
    platform::DebugCapture debug;
};

}  // namespace

// Radius 0 makes no corner images: the four straight edges meet at the corners, the top one
// drawn last over the sides; inverted shading swaps the top and bottom shades.
TEST_F(RoundRectTest, SquareCornersAreTheStraightEdgesAlone) {
    struct Case {
        const char* name;
        std::uint32_t style;
        bool frame;
    };
    for (const Case& c : {Case{"frame", 0, true}, Case{"alpha", 0, false}, Case{"frame inverted", 0x10, true},
                          Case{"alpha inverted", 0x10, false}}) {
        auto dib = Cleared(20, 14, kBackground);
        CRoundRect rim(16, 10, 0, 2, kWhite, kBlack, kFace, 0xFFFFFFFF, c.style);
        if (c.frame)
            rim.DrawFrame(dib.get(), 2, 2, 0);
        else
            rim.Draw(dib.get(), 2, 2);
        const std::uint16_t side = ToRGB565(ScaleColorPercent(75, kWhite));
        const std::uint16_t half = ToRGB565(ScaleColorPercent(50, kWhite));
        const std::uint16_t top = c.style ? half : 0xFFFF, bottom = c.style ? 0xFFFF : half;
        ExpectPixels(c.name, Rows(*dib), [&](int x, int y) -> std::uint16_t {
            if (x < 2 || x > 17 || y < 2 || y > 11) return kBackground;
            if (y >= 10) return bottom;
            if (y <= 3) return top;
            return x <= 3 || x >= 16 ? side : kBackground;
        });
    }
}

// The opaque corners, worked out for radius 4: the outer colour outside the arc, the rim blended
// into it on the edge, a ring of 1.5 pixels and the face colour further in. Levels run from 16 at
// the top edge to 12 from half the radius on; the bottom corners start at 8.
TEST_F(RoundRectTest, OpaqueCornersBlendTheRimBetweenOuterAndFaceColours) {
    auto dib = Cleared(12, 10, kBackground);
    CRoundRect rim(12, 10, 4, 1, kWhite, kBlack, kFace, 0xFFFFFFFF, 0);
    rim.DrawFrame(dib.get(), 0, 0, 1);
    const std::uint16_t face = ToRGB565(kFace), r16 = 0xFFFF, r14 = Scaled(r16, 14), r12 = Scaled(r16, 12);
    const std::uint16_t topLeft[4][4] = {
        {0, Mixed(r16, 0, 7), Mixed(r16, 0, 14), r16},
        {Mixed(r14, 0, 7), r14, Mixed(r14, face, 11), Mixed(r14, face, 8)},
        {Mixed(r12, 0, 14), Mixed(r12, face, 11), face, face},
        {r12, Mixed(r12, face, 8), face, face},
    };
    const std::uint16_t r8 = Scaled(r16, 8), bottomRow[4] = {0, Mixed(r8, 0, 7), Mixed(r8, 0, 14), r8};
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            EXPECT_EQ(At(*dib, x, y), topLeft[y][x]) << x << "," << y;
            EXPECT_EQ(At(*dib, 11 - x, y), topLeft[y][x]) << "mirrored " << x << "," << y;
        }
    for (int x = 0; x < 4; ++x) {
        EXPECT_EQ(At(*dib, x, 9), bottomRow[x]) << x;
        EXPECT_EQ(At(*dib, 11 - x, 9), bottomRow[x]) << x;
    }
    EXPECT_EQ(At(*dib, 6, 0), r16);                                        // top edge
    EXPECT_EQ(At(*dib, 6, 9), ToRGB565(ScaleColorPercent(50, kWhite)));  // bottom edge
    EXPECT_EQ(At(*dib, 0, 5), ToRGB565(ScaleColorPercent(75, kWhite)));  // side
    EXPECT_EQ(At(*dib, 6, 5), face);                                       // filled inside

    CRoundRect pressed(12, 10, 4, 1, kWhite, kBlack, kFace, 0xFFFFFFFF, 0x10);
    pressed.DrawFrame(dib.get(), 0, 0, 0);
    EXPECT_EQ(At(*dib, 3, 0), r8);
    EXPECT_EQ(At(*dib, 3, 9), r16);
}

// A context flagged for plain outlines gets a one-pixel frame at 75 %.
TEST_F(RoundRectTest, OutlineFlagDrawsAPlainFrame) {
    auto dib = Cleared(12, 10, kBackground);
    dib->SetFlags(0x800000);
    CRoundRect(12, 10, 4, 2, kWhite, kBlack, kFace, 0xFFFFFFFF, 0).DrawFrame(dib.get(), 0, 0, 0);
    const std::uint16_t side = ToRGB565(ScaleColorPercent(75, kWhite));
    ExpectPixels("outline", Rows(*dib),
                 [&](int x, int y) { return x == 0 || x == 11 || y == 0 || y == 9 ? side : kBackground; });
}

// Alpha corners draw over any background: outside the arc and inside the ring it shows through.
// With border 1 the ring is 1.5 pixels (24 sixteenths), in additive mode 1.25 (20).
TEST_F(RoundRectTest, AlphaAndAdditiveCornerRings) {
    auto dib = Cleared(12, 10, kBackground);
    CRoundRect(12, 10, 4, 1, kWhite, kBlack, kFace, 0xFFFFFFFF, 0).Draw(dib.get(), 0, 0);
    const std::uint16_t r12 = Scaled(0xFFFF, 12);
    EXPECT_EQ(At(*dib, 0, 0), kBackground);
    EXPECT_EQ(At(*dib, 3, 0), 0xFFFF);
    EXPECT_EQ(At(*dib, 0, 3), r12);
    EXPECT_EQ(At(*dib, 2, 3), kBackground);
    const std::uint16_t half = At(*dib, 1, 3);  // coverage 8: between rim and background
    for (int c = 0; c < 3; ++c) {
        EXPECT_GT(pixeltest::Channel(half, c), pixeltest::Channel(kBackground, c)) << c;
        EXPECT_LT(pixeltest::Channel(half, c), pixeltest::Channel(r12, c)) << c;
    }

    auto glow = Cleared(12, 10, 0);
    CRoundRect(12, 10, 4, 1, kWhite, kBlack, kFace, 0xFFFFFFFF, 0x08).Draw(glow.get(), 0, 0);
    const std::uint16_t expectedRow0[4] = {0, Mixed(0xFFFF, 0, 7), Mixed(0xFFFF, 0, 14), 0xFFFF};
    for (int x = 0; x < 4; ++x) EXPECT_EQ(At(*glow, x, 0), expectedRow0[x]) << x;
    EXPECT_EQ(At(*glow, 0, 3), r12);
    EXPECT_EQ(At(*glow, 1, 3), PerChannel(0xFFFF, 0, [](int, int s, int) { return s * 4 * 12 / 256; }));
    EXPECT_EQ(At(*glow, 2, 3), 0);
}

// Additive light adds: over a lit background the rim's light comes on top, and a square corner
// pixel is lit once, by the top edge alone.
TEST_F(RoundRectTest, AdditiveRimAddsLightOnceAtSquareCorners) {
    constexpr COLORREF kRim = RGB(96, 96, 96);
    auto dib = Cleared(12, 10, 0);
    const std::uint32_t allButTopLeft = 0xFFFFFFFF & ~CRoundRect::kTopLeft;
    CRoundRect(12, 10, 4, 1, kRim, kBlack, kFace, allButTopLeft, 0x08).Draw(dib.get(), 0, 0);
    EXPECT_EQ(At(*dib, 0, 0), At(*dib, 6, 0));
    EXPECT_EQ(At(*dib, 0, 1), At(*dib, 0, 5));
    EXPECT_NE(At(*dib, 0, 0), At(*dib, 0, 5));

    auto lit = Cleared(12, 10, 0x0841);
    CRoundRect(12, 10, 4, 1, kRim, kBlack, kFace, allButTopLeft, 0x08).Draw(lit.get(), 0, 0);
    for (const auto& [x, y] : {std::pair{6, 0}, std::pair{0, 5}, std::pair{3, 0}, std::pair{11, 9}})
        EXPECT_EQ(At(*lit, x, y), pixeltest::PerChannel(At(*dib, x, y), 0x0841, [](int c, int s, int d) {
                      return std::min(s + d, c == 1 ? 63 : 31);
                  })) << x << "," << y;
}

// A context without an image of its own (the screen) gets the same pixels as an image does: the
// additive rim through a temporary copy of the area, the alpha rim through the corners' own copy.
// Below 100 % shade the alpha rim's straight edges need an image and are left out on the screen.
TEST_F(RoundRectTest, ScreenContextsMatchImages) {
    pixeltest::Screen screen(true);
    struct Case {
        const char* name;
        std::uint32_t style;
        int percent;
    };
    for (const Case& c : {Case{"alpha", 0, 100}, Case{"additive", 0x08, 100}, Case{"additive half", 0x08, 50},
                          Case{"alpha half", 0, 50}}) {
        screen.Clear(kBackground);
        auto image = Cleared(14, 12, kBackground);
        CRoundRect rim(12, 10, 4, 2, RGB(200, 120, 40), kBlack, kFace, 0xFFFFFFFF, c.style);
        rim.SetShadePercent(c.percent);
        CQMDC dc;
        rim.Draw(&dc, 21, 31);
        rim.Draw(image.get(), 1, 1);
        const bool edgesLeftOut = c.style == 0 && c.percent < 100;
        ExpectPixels(c.name, screen.Pixels(), [&](int x, int y) -> std::uint16_t {
            if (x < 20 || x >= 34 || y < 30 || y >= 42) return kBackground;
            const bool edge = (x >= 25 && x < 29) || (y >= 35 && y < 37);
            return edgesLeftOut && edge ? kBackground : At(*image, x - 20, y - 30);
        });
        if (edgesLeftOut) {
            EXPECT_NE(At(*image, 6, 1), kBackground);
        }
    }
}

// The coverage of a radius-4 quarter disc in sixteenths, and the assertions of reads outside it.
TEST_F(RoundRectTest, CornerMaskCoverageAndOutOfRangeReads) {
    CCornerMask mask(4);
    const std::uint8_t expected[4][4] = {{5, 15, 16, 16}, {15, 16, 16, 16}, {16, 16, 16, 16}, {16, 16, 16, 16}};
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(*mask.PixelAt(x, y), expected[y][x]) << x << "," << y;
    EXPECT_EQ(mask.PixelAt(-1, 0), nullptr);
    EXPECT_TRUE(debug.Contains(u"A: roundrect(line 90)"));
    EXPECT_EQ(mask.PixelAt(0, 4), nullptr);
    EXPECT_TRUE(debug.Contains(u"A: roundrect(line 91)"));
}

// DrawCorner draws the corner and cuts its coverage into the alpha plane, turned to the corner:
// index 0 bottom-left (rows reversed), 1 top-left, 2 top-right (columns reversed), 3 both.
TEST_F(RoundRectTest, CornerAlphaFollowsTheCornerIndex) {
    CCornerMask mask(4);
    for (int index = 0; index < 4; ++index) {
        CAlphaDIBDC image(6, 6, 0, 0, 0);
        image.Clear(kBackground);
        image.FillAlpha(7);
        CRoundRect rim(6, 6, 4, 1, kWhite, kBlack, kFace, 0xFFFFFFFF, 0);
        rim.DrawCorner(&image, index);
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 6; ++x) {
                const int mx = index >= 2 ? 3 - x : x, my = index == 0 || index == 3 ? 3 - y : y;
                const int want = x < 4 && y < 4 ? *mask.PixelAt(mx, my) * 255 >> 4 : 7;
                EXPECT_EQ(*image.GetAlphaAddress(x, y), want) << index << ": " << x << "," << y;
            }
        EXPECT_NE(At(image, index >= 2 ? 0 : 3, index == 0 || index == 3 ? 3 : 0), kBackground) << index;
    }
    CRoundRect rim(6, 6, 4, 1, kWhite, kBlack, kFace, 0xFFFFFFFF, 0);
    CAlphaDIBDC image(3, 3, 0, 0, 0);
    rim.ApplyCornerAlpha(1, &image, -2, 1);  // clipped to the image
    EXPECT_EQ(*image.GetAlphaAddress(0, 1), *mask.PixelAt(2, 0) * 255 >> 4);
    EXPECT_EQ(*image.GetAlphaAddress(1, 2), *mask.PixelAt(3, 1) * 255 >> 4);
    EXPECT_EQ(*image.GetAlphaAddress(0, 0), 0);
}

// CutCorners blackens what lies wholly outside, darkens the edge pixels by their coverage and
// leaves the rest; on an image lower than two radii the corners overlap and each applies.
TEST_F(RoundRectTest, CutCornersDarkensOutsideTheOutline) {
    auto image = pixeltest::PatternImage(20, 6, 0, 3);
    const pixeltest::Snapshot before(*image);
    CRoundRect rim(20, 6, 8, 1, kWhite, kBlack, kFace, 0xFFFFFFFF, 0);
    rim.CutCorners(image.get(), CRoundRect::kTopLeft | CRoundRect::kBottomRight);
    // Row 0 of a radius-8 corner: three pixels outside, then coverage 8 and 15.
    const std::tuple<int, int, int> cases[] = {{0, 0, 0}, {2, 0, 0},  {3, 0, 8},  {4, 0, 15}, {5, 0, 16},
                                               {19, 5, 0}, {16, 5, 8}, {15, 5, 15}, {14, 5, 16}};
    for (const auto& [x, y, k] : cases)
        EXPECT_EQ(At(*image, x, y), Scaled(before(x, y), k)) << x << "," << y;
    for (int x = 10; x < 20; ++x) EXPECT_EQ(At(*image, x, 0), before(x, 0)) << "top-right is not in the set " << x;
    // Rows past the image (radius 8 on 6 rows) are skipped; row 5 of the top-left corner is inside.
    EXPECT_EQ(At(*image, 0, 5), before(0, 5));
}
