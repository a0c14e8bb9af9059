/*
 * Draws text through the drawing contexts and checks the pixels, with a made-up font file and
 * without one. The fixture points g_pFontServer at its own server, and LoadFonts writes the file
 * and loads it; a test then selects a size and draws. Font text is compared with exact boxes,
 * system text only by where and how much it draws.
 */
#include <gtest/gtest.h>

#include "brevant/graphics/dibdc.h"
#include "brevant/graphics/fontserver.h"
#include "brevant/graphics/tests/fontfixture.h"
#include "brevant/graphics/tests/pixelcheck.h"
#include "common/qmstring.h"
#include "platform/programpath.h"

namespace {

using pixeltest::Box;
using pixeltest::ExpectPixels;
using qmtest::FontSize;

constexpr COLORREF kWhite = RGB(255, 255, 255);

// The drawing contexts reach the fonts through the panel's font server.
class TextDCTest : public ::testing::Test {
protected:
    // Members are built in declaration order before this body runs, so the path and registry are
    // set after the server exists but before LoadFonts uses it.
    TextDCTest() : dib(60, 40) {
        platform::OverrideProgramPath(u"\\BREVANT.EXE");
        root.WriteFile("registry.txt", "Init\tLaunch20\tREG_SZ\t\\NANDFlash\\tessel.exe\n");
        g_pFontServer = &server;
        // Black everywhere, so a pixel that is not 0 was drawn by the test.
        dib.FillRect(0, 0, 0, 60, 40);
        dib.SetColor(kWhite);
    }
    ~TextDCTest() override {
        // This body runs before the members are destroyed, so the global pointer is cleared while
        // the server still exists.
        g_pFontServer = nullptr;
        platform::OverrideProgramPath(u"");
    }

    // Left out by the two WithoutFonts tests. The 10-pixel font stores coverage with letters 5
    // wide, the 14-pixel one run lengths with letters 7 wide.
    void LoadFonts() {
        qmtest::FontFileLayout layout{"Tahoma", 1252,
                                  {fonttest::Letters(10, FontSize::kCoverage, {5, 5, 5, 1}, 3),
                                   fonttest::Letters(14, FontSize::kRunLength, {7, 7, 7, 2}, 8)}};
        // Only the 10-pixel font gets a dot, 2 wide, which the ellipsis test needs.
        layout.sizes[0].glyphs.push_back(qmtest::SolidGlyph(u'.', 2, 10, 3));
        const std::vector<std::uint8_t> file = qmtest::FontFile(layout);
        root.WriteFile("NANDFlash/BREVANT.FONT", std::string(file.begin(), file.end()));
        ASSERT_TRUE(server.LoadFontFile(0));
    }

    platform::PixelRows Rows() { return {dib.m_pBits, dib.GetRowPixels(), dib.m_width, dib.m_height}; }

    qmtest::TempRoot root;
    CFontServer server;
    CDIBDC dib;
};

TEST_F(TextDCTest, SurfaceTextAtTheSelectedSizeAndOrigin) {
    LoadFonts();
    dib.SelectFont(15);  // served by the 14-pixel font
    dib.SetOrigin(4, 3);
    dib.DrawText(CQMString("ab"), CQMRect(0, 0, 40, 20), 0);
    // Two letters 7 wide and 14 high make a 14 x 14 box; the origin moves it to (4, 3), so it ends
    // at (18, 17).
    ExpectPixels("dc-text", Rows(), Box({4, 3, 18, 17}, 0xFFFF, 0));
}

TEST_F(TextDCTest, EllipsisCutsToTheWidth) {
    LoadFonts();
    dib.SelectFont(10);
    // "aaaa" is 20 wide; 14 leaves 8 after the dots' 6: one letter and "...".
    dib.DrawText(CQMString("aaaa"), CQMRect(0, 0, 14, 20), 0x800);
    // The letter's 5 columns and the dots' 6 make 11; the last 3 of the 14 stay black.
    ExpectPixels("dc-ellipsis", Rows(), Box({0, 0, 11, 10}, 0xFFFF, 0));
}

TEST_F(TextDCTest, FontTextAtAnOpacity) {
    LoadFonts();
    dib.SelectFont(10);
    dib.DrawFontText(CQMString("b"), CQMRect(0, 0, 40, 20), 0, 50, 0);
    // Half of white over black, rounded down: 15 of 31 in red and blue and 31 of 63 in green give
    // 0x7BEF.
    ExpectPixels("dc-opacity", Rows(), Box({0, 0, 5, 10}, 0x7BEF, 0));
}

TEST_F(TextDCTest, WideOfTheSurfaceDrawsNothingAndNotesNoChange) {
    LoadFonts();
    CDIBDC recording(60, 40, 0, 0, 0, 0x20000);
    recording.SelectFont(10);
    // The rectangle ends at column -10, left of the surface.
    recording.DrawText(CQMString("a"), CQMRect(-30, 0, 20, 10), 0);
    // Either no list or an empty one counts as no change.
    EXPECT_TRUE(!recording.GetChangedRects() || recording.GetChangedRects()->count == 0);
    recording.DrawText(CQMString("a"), CQMRect(5, 5, 20, 10), 0);
    ASSERT_NE(recording.GetChangedRects(), nullptr);
    EXPECT_EQ(recording.GetChangedRects()->count, 1);
}

// Without a font file the text still shows, in the system font, inside its rectangle.
TEST_F(TextDCTest, WithoutFontsTheSystemFontDraws) {
    dib.SelectFont(14);
    dib.DrawText(CQMString("Hi"), CQMRect(10, 10, 40, 20), 0);
    int lit = 0;
    // The system font's exact pixels are not assumed, only that they stay in the rectangle and are
    // more than a few.
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 60; ++x) {
            if (*dib.GetPixelAddress(x, y) == 0) continue;
            ++lit;
            EXPECT_TRUE(x >= 10 && x < 50 && y >= 10 && y < 30) << x << "," << y;
        }
    EXPECT_GT(lit, 20);
}

TEST_F(TextDCTest, WithoutFontsTheScreenGetsSystemText) {
    pixeltest::Screen screen(true);
    CQMDC dc;
    dc.SelectFont(14);
    dc.SetColor(kWhite);
    dc.DrawText(CQMString("Hi"), CQMRect(100, 100, 60, 20), 2);
    platform::Surface::Bits bits;
    ASSERT_EQ(screen.Pixels().Lock(bits), platform::DisplayResult::Ok);
    int lit = 0;
    for (int y = 100; y < 120; ++y)
        for (int x = 100; x < 160; ++x) lit += reinterpret_cast<std::uint16_t*>(bits.pBits + y * bits.pitch)[x] != 0;
    screen.Pixels().Unlock();
    EXPECT_GT(lit, 20);
}

}  // namespace
