/*
 * Checks the pixels and alpha that bitmap fonts produce on an image, on the screen and on a text
 * surface. The glyphs are solid blocks of a known size, so a drawn letter is a plain rectangle and
 * expectations can be written as boxes. The image starts black, and a test that draws repeatedly
 * clears it in between, because each drawing blends with what is already there. Most cases run for
 * both glyph formats, whose values differ: 3 is full for coverage and 8 for run lengths.
 */
#include <gtest/gtest.h>

#include "brevant/graphics/bitmapfont.h"
#include "brevant/graphics/dibdc.h"
#include "brevant/graphics/tests/fontfixture.h"
#include "brevant/graphics/tests/pixelcheck.h"
#include "common/qmstring.h"

namespace {

using pixeltest::Box;
using pixeltest::ExpectPixels;
using qmtest::FontSize;

constexpr COLORREF kWhite = RGB(255, 255, 255);

class BitmapTextTest : public ::testing::Test {
protected:
    // On a black background a blended white pixel shows its weight directly.
    BitmapTextTest() : dib(40, 30) { dib.FillRect(0, 0, 0, 40, 30); }

    platform::PixelRows Rows() { return {dib.m_pBits, dib.GetRowPixels(), dib.m_width, dib.m_height}; }
    std::uint16_t Pixel(int x, int y) { return *dib.GetPixelAddress(x, y); }

    CDIBDC dib;
};

// Weights: 2-bit values scale by thirds of the opacity's eighths, levels by eighths.
TEST_F(BitmapTextTest, BlendWeights) {
    // Opacity 50 gives 50 x 8 / 100 = 4 eighths, and coverage 2 of 3 leaves 4 x 2 / 3 = 2. White
    // then becomes 31 x 2 / 8 = 7 and 63 x 2 / 8 = 15, which is 0x39E7. Opacity 12 truncates to 0
    // eighths and draws nothing.
    struct Case {
        int format;
        std::uint8_t value;
        int opacity;
        std::uint16_t expected;
    };
    const Case cases[] = {
        {FontSize::kCoverage, 2, 50, 0x39E7}, {FontSize::kCoverage, 3, 100, 0xFFFF}, {FontSize::kCoverage, 2, 100, 0x9CF3},
        {FontSize::kCoverage, 1, 100, 0x39E7}, {FontSize::kCoverage, 3, 12, 0x0000}, {FontSize::kRunLength, 8, 100, 0xFFFF},
        {FontSize::kRunLength, 4, 100, 0x7BEF}, {FontSize::kRunLength, 8, 50, 0x7BEF}, {FontSize::kRunLength, 8, 12, 0x0000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.format << "/" << int(c.value) << "/" << c.opacity);
        dib.FillRect(0, 0, 0, 40, 30);
        auto font = fonttest::MakeFont(fonttest::Letters(10, c.format, {5}, c.value));
        font->DrawText(&dib, CQMString("a"), CQMRect(0, 0, 40, 30), 0, kWhite, c.opacity, 0);
        ExpectPixels("weight", Rows(), Box({0, 0, 5, 10}, c.expected, 0));
    }
}

TEST_F(BitmapTextTest, FullLevelWritesTheColourAndRaisesAlpha) {
    const COLORREF colour = RGB(0x12, 0x34, 0x56);
    auto full = fonttest::MakeFont(fonttest::Letters(10, FontSize::kRunLength, {5}, 8));
    auto half = fonttest::MakeFont(fonttest::Letters(10, FontSize::kRunLength, {5}, 4));
    // The plane is cleared first so that the bytes read below come from the text alone.
    dib.FillAlpha(0);
    full->DrawText(&dib, CQMString("a"), CQMRect(0, 0, 40, 30), 0, colour, 100, 1);
    half->DrawText(&dib, CQMString("a"), CQMRect(10, 0, 30, 30), 0, colour, 100, 1);
    // (4, 9) is the last pixel of the 5 x 10 letter. The full level stores the exact colour with
    // alpha 255, while level 4 gives 255 x 4 / 8 = 127; column 5, just outside, stays 0.
    EXPECT_EQ(Pixel(4, 9), ToRGB565(colour));
    EXPECT_EQ(*dib.GetAlphaAddress(4, 9), 255);
    EXPECT_EQ(*dib.GetAlphaAddress(10, 0), 127);
    EXPECT_EQ(*dib.GetAlphaAddress(5, 0), 0);
    // Without the flag the plane stays as it was.
    half->DrawText(&dib, CQMString("a"), CQMRect(20, 0, 20, 30), 0, colour, 100, 0);
    EXPECT_EQ(*dib.GetAlphaAddress(20, 0), 0);
}

TEST_F(BitmapTextTest, BlockAndLineAlignment) {
    struct Case {
        const char* name;
        const char* text;
        int flags;
        pixeltest::Expected expected;
    };
    auto twoBoxes = [](platform::Rect a, platform::Rect b) {
        // With black as 0 and white as 0xFFFF, the larger value is the union of both boxes. They
        // are captured by copy because the returned function outlives this call.
        return [=](int x, int y) { return std::max(Box(a, 0xFFFF, 0)(x, y), Box(b, 0xFFFF, 0)(x, y)); };
    };
    // Centring rounds up: 35 spare columns put the single letter at 18. In the two-line cases each
    // line is aligned on its own, so the short one starts at 18 or 33 while the long one starts at
    // 15 or 28.
    const Case cases[] = {
        {"left", "a", 0, Box({0, 0, 5, 10}, 0xFFFF, 0)},
        {"centre", "a", 2, Box({18, 0, 23, 10}, 0xFFFF, 0)},
        {"right", "a", 4, Box({33, 0, 38, 10}, 0xFFFF, 0)},  // 2 inside: block and line each keep 1
        {"middle", "a", 16, Box({0, 10, 5, 20}, 0xFFFF, 0)},
        {"two lines centred", "aa\na", 2, twoBoxes({15, 0, 25, 10}, {18, 10, 23, 20})},
        {"two lines right", "aa\na", 4, twoBoxes({28, 0, 38, 10}, {33, 10, 38, 20})},
    };
    for (int format : {FontSize::kCoverage, FontSize::kRunLength}) {
        auto font = fonttest::MakeFont(fonttest::Letters(10, format, {5}, format == FontSize::kCoverage ? 3 : 8));
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << " format " << format);
            dib.FillRect(0, 0, 0, 40, 30);
            font->DrawText(&dib, CQMString(c.text), CQMRect(0, 0, 40, 30), c.flags, kWhite, 100, 0);
            ExpectPixels(std::string("align-") + c.name, Rows(), c.expected);
        }
    }
}

TEST_F(BitmapTextTest, ClippedLines) {
    for (int format : {FontSize::kCoverage, FontSize::kRunLength}) {
        SCOPED_TRACE(format);
        auto font = fonttest::MakeFont(fonttest::Letters(10, format, {5, 6}, format == FontSize::kCoverage ? 3 : 8));
        // The block starts left of the clip: only the columns right of its edge show.
        dib.FillRect(0, 0, 0, 40, 30);
        // The letters cover columns 0 to 4 and 5 to 10, so a clip over 3 to 7 cuts into both: the
        // first loses its left part, the second its right.
        font->DrawLines(&dib, u"ab", 2, CQMRect(0, 0, 11, 10), CQMRect(3, 0, 5, 30), 0, kWhite, 100, 0);
        ExpectPixels("clip-left", Rows(), Box({3, 0, 8, 10}, 0xFFFF, 0));
        // A clip one line high draws one row less.
        dib.FillRect(0, 0, 0, 40, 30);
        // The line starts at 5 and is 10 high, yet the expected box ends at 14, which leaves 9
        // rows.
        font->DrawLines(&dib, u"ab", 2, CQMRect(2, 5, 11, 10), CQMRect(0, 5, 40, 10), 0, kWhite, 100, 0);
        ExpectPixels("clip-height", Rows(), Box({2, 5, 13, 14}, 0xFFFF, 0));
        // Starting above the drawable rows, and running past the surface's right edge.
        dib.FillRect(0, 0, 0, 40, 30);
        // The clip is larger than the image here, so the image itself must limit the drawing. Of
        // rows -4 to 5 six remain, and of the 22 columns from 30 on, ten.
        font->DrawLines(&dib, u"abab", 4, CQMRect(30, -4, 22, 10), CQMRect(0, -20, 100, 100), 0, kWhite, 100, 0);
        ExpectPixels("clip-surface", Rows(), Box({30, 0, 40, 6}, 0xFFFF, 0));
    }
}

TEST_F(BitmapTextTest, EmptyTextDrawsNothing) {
    auto font = fonttest::MakeFont(fonttest::Letters(10, FontSize::kCoverage, {5}, 3));
    // The font has no glyph for this letter, so text that is not empty must also leave the image
    // untouched.
    font->DrawText(&dib, CQMString("z"), CQMRect(0, 0, 40, 30), 0, kWhite, 100, 0);
    font->DrawText(&dib, CQMString(""), CQMRect(0, 0, 40, 30), 0, kWhite, 100, 0);
    ExpectPixels("empty", Rows(), [](int, int) { return std::uint16_t{0}; });
}

// Contexts without pixel access of their own: the display's primary surface and the main window.
TEST(BitmapTextOnDCTest, DrawsOnTheScreen) {
    for (bool withDisplay : {true, false}) {
        SCOPED_TRACE(withDisplay);
        pixeltest::Screen screen(withDisplay);
        auto font = fonttest::MakeFont(fonttest::Letters(10, FontSize::kRunLength, {5}, 8));
        CQMDC dc;
        // The two letters would cover columns 100 to 109; the clip leaves the first three, which
        // shows that the context's clip is respected with and without a display.
        dc.PushClip(0, 0, 103, 100);
        font->DrawTextOnDC(&dc, CQMString("aa"), CQMRect(100, 50, 40, 30), 0, kWhite);
        ExpectPixels("on-screen", screen.Pixels(), Box({100, 50, 103, 60}, 0xFFFF, 0));
    }
}

TEST(BitmapTextSurfaceTest, TextSurfaceCarriesLevelsAsAlpha) {
    pixeltest::Screen screen(true);
    FontSize runs = fonttest::Letters(4, FontSize::kRunLength, {2}, 8);
    // The eight levels fill the letter row by row, two to a row, so level 1 lies at (3, 0) of the
    // surface and level 7 at (3, 3).
    runs.glyphs.push_back(qmtest::FontGlyph{u'b', 2, {0, 1, 2, 3, 4, 5, 6, 7}});
    auto font = fonttest::MakeFont(runs);
    std::shared_ptr<platform::Surface> surface = font->CreateTextSurface(CQMString("ab"), kWhite, 0);
    ASSERT_NE(surface, nullptr);
    ASSERT_EQ(surface->Width(), 4);
    ASSERT_EQ(surface->Height(), 4);
    auto pixel = [&](int x, int y) {
        const std::uint8_t* p = surface->Row(y) + x * 3;
        return static_cast<std::uint32_t>(p[0] | p[1] << 8 | p[2] << 16);
    };
    // The low 18 bits hold the colour and the upper 6 the alpha. Levels scale as level x 63 / 8,
    // truncated: 1 gives 7, 7 gives 55 and 8 gives 63. Level 0 keeps the white colour bits and has
    // alpha 0.
    EXPECT_EQ(pixel(0, 0), 0xFFFFFFu);
    EXPECT_EQ(pixel(2, 0), 0x03FFFFu);           // level 0: transparent
    EXPECT_EQ(pixel(3, 0), 0x03FFFFu | 7 << 18);  // level 1
    EXPECT_EQ(pixel(3, 3), 0x03FFFFu | 55 << 18); // level 7

    auto coverage = fonttest::MakeFont(fonttest::Letters(4, FontSize::kCoverage, {2}, 3));
    std::shared_ptr<platform::Surface> clear = coverage->CreateTextSurface(CQMString("a"), kWhite, 0);
    ASSERT_NE(clear, nullptr);
    // A coverage font still returns a surface, but a blank one. The two bytes read are the first
    // and the last of a 2 x 4 surface with three bytes per pixel.
    EXPECT_EQ(clear->Row(0)[0] | clear->Row(3)[5], 0);
}

}  // namespace
