// Resources through a file, with and without their data; font records; and the fonts' text
// measuring, shortening and line breaking.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/qmfile.h"
#include "drivers/pk7drv/pk7resource.h"
#include "drivers/pk7drv/tests/pk7fontrecord.h"
#include "tests/support/temproot.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// The Windows spelling of the file that root.WriteFile creates under its relative name; the two
// must be changed together, or Open looks for a file nobody wrote.
constexpr const char16_t* kFile = u"C:\\QUILLMONT\\TABLET\\PK7\\RESOURCE.BIN";

using pk7test::FontRecord;
using pk7test::Le32;

class PK7Resource : public testing::Test {
protected:
    // The record holds neither name nor offset, so both come from the constructor. The font is
    // returned after the file object is gone and must therefore own its glyphs and bitmap. EXPECT
    // is used because ASSERT cannot return from a function with a result.
    CPK7Resource Font() {
        root.WriteFile("QUILLMONT/TABLET/PK7/RESOURCE.BIN", FontRecord());
        CQMFile file(kFile);
        EXPECT_TRUE(file.Open(CQMFile::kRead));
        CPK7Resource font(CQMString("16"), 0);
        EXPECT_TRUE(font.ReadFontRecord(&file));
        return font;
    }
    qmtest::TempRoot root;
};

TEST_F(PK7Resource, AFontRecordGivesTheGlyphTablesAndTheBitmap) {
    const CPK7Resource font = Font();
    EXPECT_EQ(font.GlyphCount(), 54);
    EXPECT_EQ(font.GlyphCode(52), u' ');
    // Glyph 22 is W, counted from A as 0. It is 12 wide where the other letters measured here are
    // 5, so a sum that mixes up glyphs shows.
    EXPECT_EQ(font.GlyphWidth(22), 12);
    EXPECT_EQ(font.Size(), 4u);
    EXPECT_EQ(Bytes(font.Data(), font.Data() + 4), (Bytes{'B', 'I', 'T', 'S'}));
    EXPECT_EQ(font.Name(), "16");
}

TEST_F(PK7Resource, RoundTripsWithAndWithoutItsData) {
    CPK7Resource font = Font();
    font.SetOffset(128);
    CPK7Resource picture(CQMString("PLAY"), 132);
    picture.SetData(Bytes{1, 2, 3, 4, 5, 6, 7, 8});
    picture.SetSize(48, 32);
    {
        CQMFile file(kFile);
        ASSERT_TRUE(file.Open(CQMFile::kWrite));
        ASSERT_TRUE(font.Write(&file, 1));
        ASSERT_TRUE(picture.Write(&file, 1));
    }
    // The two resources lie one behind the other, so a read without data still has to step over
    // the font's bitmap, or the picture would be read from the wrong place. Glyphs, sizes and
    // offsets are kept either way; just the data pointer stays null.
    for (bool withData : {true, false}) {
        CQMFile file(kFile);
        ASSERT_TRUE(file.Open(CQMFile::kRead));
        CPK7Resource readFont, readPicture;
        ASSERT_TRUE(readFont.Read(&file, 1, withData));
        ASSERT_TRUE(readPicture.Read(&file, 1, withData));
        EXPECT_EQ(readFont.GlyphCount(), 54);
        EXPECT_EQ(readFont.TextWidth("Wa"), 17);
        EXPECT_EQ(readFont.Offset(), 128u);
        EXPECT_EQ(readPicture.Name(), "PLAY");
        EXPECT_EQ(readPicture.Size(), 8u);
        EXPECT_EQ(readPicture.Offset(), 132u);
        EXPECT_EQ(readPicture.Width(), 48);
        EXPECT_EQ(readPicture.Height(), 32);
        if (withData) {
            ASSERT_NE(readPicture.Data(), nullptr);
            EXPECT_EQ(readPicture.Data()[7], 8);
        } else {
            EXPECT_EQ(readPicture.Data(), nullptr);
        }
    }
    picture.ReleaseData();
    EXPECT_EQ(picture.Data(), nullptr);
    // The size outlives the bytes, so a non-zero Size() does not mean that Data() may be read.
    EXPECT_EQ(picture.Size(), 8u);
}

// Counts and sizes that claim more than the file holds fail before anything is allocated.
TEST_F(PK7Resource, CountsAndSizesBeyondTheFileFail) {
    // The name's length and the name, then the data size of 8 and three more fields; each case
    // appends the glyph count itself. The "data" case has 3 bytes where 8 are claimed, and fails
    // even when the data would merely be skipped.
    const std::string header = Le32(2) + "16" + Le32(8) + Le32(0) + Le32(0) + Le32(0);
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"glyphs", header + Le32(0x40000000) + "ab"},
        {"data", header + Le32(0) + "abc"},
        {"cut name", Le32(200) + "16"},
        {"font glyphs", Le32(0x7FFFFFFF) + "abcd"},
    };
    for (const auto& c : cases) {
        root.WriteFile("QUILLMONT/TABLET/PK7/RESOURCE.BIN", c.bytes);
        for (bool withData : {true, false}) {
            CQMFile file(kFile);
            ASSERT_TRUE(file.Open(CQMFile::kRead));
            CPK7Resource resource;
            if (std::string(c.what) == "font glyphs") EXPECT_FALSE(resource.ReadFontRecord(&file)) << c.what;
            else EXPECT_FALSE(resource.Read(&file, 1, withData)) << c.what << withData;
        }
    }
}

TEST_F(PK7Resource, TextWidthSumsTheGlyphsItHas) {
    const CPK7Resource font = Font();
    EXPECT_EQ(font.TextWidth("Living Room"), 10 * 5 + 3);
    // A character without a glyph adds nothing: W gives 12, the other two 0.
    EXPECT_EQ(font.TextWidth(u"W\u00e9!"), 12);
    EXPECT_EQ(font.TextWidth(""), 0);
}

TEST_F(PK7Resource, EllipsizeTextKeepsWhatFitsBeforeTheDots) {
    const CPK7Resource font = Font();
    // "Kitchen" is 35 wide, "..." 6.
    EXPECT_EQ(font.EllipsizeText("Kitchen", 35), "Kitchen");
    const CQMString cut = font.EllipsizeText("Kitchen", 34);
    // Shortened text must stay below the width: "Kitche..." would be 36, "Kitch..." is 31. At a
    // width of 31 that one no longer passes and another letter goes, though uncut text may fill
    // the width exactly.
    EXPECT_EQ(cut, "Kitch...");
    EXPECT_LT(font.TextWidth(cut), 34);
    EXPECT_EQ(font.EllipsizeText("Kitchen", 31), "Kitc...");
    // Even "W..." is 18 wide, and the dots are not given alone.
    EXPECT_EQ(font.EllipsizeText("Wide", 11), "");
}

TEST_F(PK7Resource, BreakIndexEndsALineAtARecentSpace) {
    const CPK7Resource font = Font();
    // "Living Room " is 56 wide; the line fills inside "Lights".
    EXPECT_EQ(font.BreakIndex("Living Room Lights", 70), 11);
    // Text that fits whole gives its length.
    EXPECT_EQ(font.BreakIndex("Living Room Lights", 200), 18);
    // No space within the 12 characters looked back: the character before the overflow.
    EXPECT_EQ(font.BreakIndex("Abcdefghijklmnopqrstuvwxyz", 50), 8);
    // The line fills at index 16 and the space at index 1 is 15 back, too far to be used.
    EXPECT_EQ(font.BreakIndex("A bcdefghijklmnopqrstuvwxyz", 80), 15);
    // Reaching the width already counts as overflow. W takes all 12 at index 0, and the index
    // before it is -1, so callers must expect a negative result.
    EXPECT_EQ(font.BreakIndex("Wide", 12), -1);
}

}  // namespace
