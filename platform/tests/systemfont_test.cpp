/*
 * Checks font lookup, measuring, installing and drawing with real font files, so the DejaVu fonts
 * must be present on the machine. Fonts are asked for through a LOGFONTW record, and the result is
 * judged by sizes and touched pixels, not by exact glyph shapes.
 */
#include "platform/systemfont.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/temproot.h"

namespace platform {
namespace {

// The copy neither checks the length nor adds a terminator, so a name must be shorter than
// lfFaceName.
LOGFONTW Face(std::u16string_view name, int height) {
    LOGFONTW record;
    std::copy(name.begin(), name.end(), record.lfFaceName);
    record.lfHeight = height;
    return record;
}

TEST(SystemFontTest, FamiliesAndFaces) {
    std::vector<std::u16string> families;
    EnumerateFontFamilies([&](const LOGFONTW& family) {
        families.emplace_back(family.lfFaceName);
        return 1;
    });
    EXPECT_NE(std::find(families.begin(), families.end(), std::u16string(SystemFont::kDefaultFace)), families.end());
    // An unknown face gives null and no substitute, so callers must choose their own fallback.
    EXPECT_EQ(SystemFont::Create(Face(u"No Such Face", 14)), nullptr);
    // The lower-case name shows that letter case does not matter in the lookup.
    auto font = SystemFont::Create(Face(u"dejavu sans", 20));
    ASSERT_NE(font, nullptr);
    const TextExtent extent = font->Measure(u"Hello", 5);
    EXPECT_EQ(extent.height, 20);
    EXPECT_GT(extent.width, font->Measure(u"Hell", 4).width);
}

// Only a whole outline font is accepted and installed.
TEST(SystemFontTest, AddedFontFilesMustBeWholeFonts) {
    qmtest::TempRoot root;
    std::ifstream in(std::filesystem::path(SystemFont::kFontFolder) / "DejaVuSansMono.ttf", std::ios::binary);
    const std::string font{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // Stops here if the font could not be read. An empty string would make the whole file and the
    // cut one equal.
    ASSERT_GT(font.size(), 1000u);
    root.WriteFile("whole.ttf", font);
    // The first 200 bytes still begin like a real font, so a look at the file's start alone would
    // wrongly accept them.
    root.WriteFile("cut.ttf", font.substr(0, 200));
    root.WriteFile("text.ttf", "not a font at all");
    EXPECT_TRUE(IsOutlineFontFile(root.Path() / "whole.ttf"));
    EXPECT_EQ(AddFontResource(root.Path() / "whole.ttf"), 1);
    for (const char* name : {"cut.ttf", "text.ttf", "missing.ttf"}) {
        EXPECT_FALSE(IsOutlineFontFile(root.Path() / name)) << name;
        EXPECT_EQ(AddFontResource(root.Path() / name), 0) << name;
    }
}

// Glyphs blend into the rows only inside the clip.
TEST(SystemFontTest, DrawsInsideTheClip) {
    auto font = SystemFont::Default(24);
    ASSERT_NE(font, nullptr);
    std::vector<std::uint16_t> pixels(60 * 40, 0);
    Canvas canvas({pixels.data(), 60, 60, 40});
    // The text starts at x 0, left of the clip's edge at 5, so the first letter has to be cut.
    font->Draw(canvas, {5, 0, 30, 40}, 0, 4, u"WWW", 3, 0xFFFF);
    int inside = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 60; ++x) {
            // The canvas began as all zeros, so a non-zero pixel is one the text touched.
            if (!pixels[static_cast<std::size_t>(y) * 60 + x]) continue;
            EXPECT_TRUE(x >= 5 && x < 30) << x << "," << y;
            ++inside;
        }
    // Without this a Draw that painted nothing would pass.
    EXPECT_GT(inside, 30);
}

}  // namespace
}  // namespace platform
