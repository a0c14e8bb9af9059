/*
 * Checks the fitting functions against a font made for the purpose, so that expected widths are
 * easy to work out: ten pixels per character. The fixture writes a registry and a font file into a
 * temporary root, loads the font and points g_pFontServer at its own server, which the functions
 * under test measure with. The alignment test needs no font and runs without the fixture.
 */
#include "brevant/graphics/textfit.h"

#include <gtest/gtest.h>

#include <string>

#include "brevant/graphics/fontserver.h"
#include "brevant/graphics/tests/fontfixture.h"
#include "common/widetext.h"
#include "platform/debugoutput.h"
#include "platform/programpath.h"
#include "tests/support/temproot.h"

namespace {

using qmtest::FontSize;

// Every letter, space and dot 10 pixels wide, at the one size 12.
class TextFitTest : public ::testing::Test {
protected:
    TextFitTest() {
        platform::OverrideProgramPath(u"\\BREVANT.EXE");
        root.WriteFile("registry.txt", "Init\tLaunch20\tREG_SZ\t\\NANDFlash\\tessel.exe\n");
        qmtest::FontFileLayout layout{"Tahoma", 1252, {FontSize{12, FontSize::kCoverage, {}}}};
        for (char16_t c : std::u16string(u"abcdefgh .-"))
            layout.sizes[0].glyphs.push_back(qmtest::SolidGlyph(c, 10, 12, 3));
        const std::vector<std::uint8_t> file = qmtest::FontFile(layout);
        root.WriteFile("NANDFlash/BREVANT.FONT", std::string(file.begin(), file.end()));
        EXPECT_TRUE(server.LoadFontFile(0));
        g_pFontServer = &server;
    }
    // The global is cleared first, since it points at the server member, which is destroyed right
    // after this body.
    ~TextFitTest() override {
        g_pFontServer = nullptr;
        platform::OverrideProgramPath(u"");
    }

    // Narrows character by character, which keeps only ASCII intact; the test texts use nothing
    // else.
    static std::string Plain(const CQMString& text) {
        const std::u16string wide = WideText(text);
        return std::string(wide.begin(), wide.end());
    }

    qmtest::TempRoot root;
    CFontServer server;
};

TEST(AlignToTextFlagsTest, Codes) {
    const std::pair<int, int> cases[] = {{0, 0}, {1, 0}, {2, 1}, {4, 2}, {6, 0}, {8, 8}, {0x0A, 9}, {0x0C, 10}, {0x18, 0}};
    for (auto [code, flags] : cases) EXPECT_EQ(AlignToTextFlags(code), flags) << code;
}

TEST_F(TextFitTest, FitTextToWidthCutsWithDots) {
    EXPECT_EQ(Plain(FitTextToWidth(12, CQMString("abcd"), 40)), "abcd");
    // Sixty pixels exceed 50; the dots take 30, so 20 are left for two letters.
    EXPECT_EQ(Plain(FitTextToWidth(12, CQMString("abcdef"), 50)), "ab...");
    EXPECT_EQ(Plain(FitTextToWidth(12, CQMString("abcdef"), 20)), "...");
    EXPECT_EQ(Plain(FitTextToWidth(12, CQMString(""), 20)), "");

    // The buffer form cuts already at an equal width.
    char16_t buffer[16] = u"abcd";
    int length = 4;
    FitTextToWidth(12, buffer, length, 40);
    EXPECT_EQ(std::u16string(buffer), u"a...");
    EXPECT_EQ(length, 4);
    char16_t shortText[8] = u"abc";
    length = 3;
    FitTextToWidth(12, shortText, length, 5);
    EXPECT_EQ(std::u16string(shortText), u"abc");
}

TEST_F(TextFitTest, WrapIntoLines) {
    int lines = 0;
    EXPECT_EQ(Plain(WrapTextEx(12, CQMString("abc def gh"), 40, 10, &lines)), "abc\ndef\ngh");
    EXPECT_EQ(lines, 3);
    lines = 2;
    // The 2 passed in is a limit: the third line is dropped and the count stays at 2.
    EXPECT_EQ(Plain(WrapTextEx(12, CQMString("abc def gh"), 40, 10, &lines)), "abc\ndef");
    EXPECT_EQ(lines, 2);
    EXPECT_EQ(Plain(WrapText(12, CQMString("abcdefgh"), 35, 10, nullptr)), "abc\ndef\ngh");
    // Nothing fits: what there is comes back and the count stays.
    lines = 7;
    EXPECT_EQ(Plain(WrapTextEx(12, CQMString("abc"), 5, 10, &lines)), "");
    EXPECT_EQ(lines, 7);
}

TEST_F(TextFitTest, FitCharsOfAnEmptyTextIsReported) {
    platform::DebugCapture debug;
    EXPECT_EQ(FitChars(12, CQMString(""), 40, 10), 0);
    EXPECT_TRUE(debug.Contains(u"qmdc(line 2576"));
    EXPECT_EQ(FitChars(12, CQMString("abc"), 40, 10), 3);
    // The text is 50 wide, so it is cut, and the break falls before the dash.
    EXPECT_EQ(FitChars(12, CQMString("ab-cd"), 40, 10), 2);
}

}  // namespace
