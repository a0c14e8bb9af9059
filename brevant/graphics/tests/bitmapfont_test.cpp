/*
 * Tests how a bitmap font measures text, decides how many characters fit a width, and refuses
 * damaged font records. The fonts are built in memory with known letter widths, so expected sizes
 * are plain sums. The record test takes valid bytes, damages one thing at a time and expects
 * CheckRecord to return something other than null.
 */
#include "brevant/graphics/bitmapfont.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "brevant/graphics/tests/fontfixture.h"
#include "platform/debugoutput.h"

namespace {

using qmtest::FontSize;

CTextExtent Measure(const CBitmapFont& font, const std::u16string& text) {
    return font.GetTextExtent(text.data(), static_cast<int>(text.size()));
}

TEST(BitmapFontTest, MeasuresLinesAtLineFeeds) {
    auto font = fonttest::MakeFont(fonttest::Letters(12, FontSize::kCoverage, {5, 6, 7, 8, 9}, 3));
    // The width is that of the widest line, 7 + 8 + 9 = 24 against 5 + 6 = 11, and the height is
    // 12 per line. Empty text still counts as one line, and so does the empty rest after a final
    // line feed.
    const CTextExtent two = Measure(*font, u"ab\ncde");
    EXPECT_EQ(two.width, 24);
    EXPECT_EQ(two.height, 24);
    const CTextExtent empty = Measure(*font, u"");
    EXPECT_EQ(empty.width, 0);
    EXPECT_EQ(empty.height, 12);
    EXPECT_EQ(Measure(*font, u"ab\n").height, 24);
    // A carriage return is measured by its entry like any character (none here).
    EXPECT_EQ(Measure(*font, u"a\rb").width, 11);
}

TEST(BitmapFontTest, CodeFFFFIsReportedAndHasNoWidth) {
    auto font = fonttest::MakeFont(fonttest::Letters(12, FontSize::kCoverage, {5}, 3));
    // The capture must exist before the text is measured, or the report would not reach it.
    platform::DebugCapture debug;
    EXPECT_EQ(Measure(*font, u"a\uFFFFa").width, 10);
    EXPECT_TRUE(debug.Contains(u"FontServer(line 126)"));
}

TEST(BitmapFontTest, FitLengthBacksUpToABreak) {
    // Every letter and break character 10 wide.
    FontSize size{12, FontSize::kCoverage, {}};
    // The carriage return and line feed get width too, so a text that does not stop at them is
    // measured straight through.
    for (char16_t c : std::u16string(u"abcde /-,\r\n")) size.glyphs.push_back(qmtest::SolidGlyph(c, 10, 12, 1));
    auto font = fonttest::MakeFont(size);
    struct Case {
        std::u16string text;
        int maxWidth, backLimit, stop, expected;
    };
    // A limit of 35 lets three characters of 10 fit. In "ab cd" the search then goes back to the
    // space at index 2 and returns 2, so the space is not part of the line; with a look back of 0
    // it returns 3.
    const Case cases[] = {
        {u"ab cd", 35, 10, 0, 2},   // the break and what follows go to the next line
        {u"ab cd", 35, 0, 0, 3},    // no look back
        {u"abcde", 100, 10, 0, 5},  // all fit
        {u"abcde", 5, 10, 0, 0},    // the first is already too wide
        {u"a/bcd", 35, 10, 0, 1},
        {u"a-bcd", 35, 10, 0, 1},
        {u"a,bcd", 35, 10, 0, 1},
        {u"ab\rcd", 100, 10, 1, 2},  // stops at the carriage return
        {u"ab\ncd", 100, 10, 1, 2},
        {u"ab\ncd", 100, 10, 0, 5},
        {u" abcd", 35, 10, 0, 3},    // a break at index 0 is never taken
        {u"", 35, 10, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text.begin(), c.text.end()));
        EXPECT_EQ(font->GetFitLength(c.text.data(), static_cast<int>(c.text.size()), c.maxWidth, c.backLimit, c.stop),
                  c.expected);
    }
}

// The offset counts from the start of the whole record, including the four bytes that CheckRecord
// is not given.
void PutInt32(std::vector<std::uint8_t>& record, std::size_t at, std::int32_t value) {
    std::memcpy(record.data() + at, &value, sizeof value);
}

// Records whose sizes disagree with their bytes, or whose glyphs reach past the strip, are refused.
TEST(BitmapFontTest, CheckRecordRefusesDamage) {
    const FontSize coverage = fonttest::Letters(12, FontSize::kCoverage, {5, 9}, 2);
    const FontSize runs = fonttest::Letters(12, FontSize::kRunLength, {5, 9}, 8);
    struct Case {
        const char* name;
        // A reference is enough here, since both sizes outlive the table of cases.
        const FontSize& size;
        std::function<void(std::vector<std::uint8_t>&)> damage;
        std::size_t cut = 0;  // bytes taken off the end
    };
    // A glyph entry holds its width in the low byte and its start above that, so these two entries
    // keep b's width of 9 and move only its start. Height 13 is one more than the 12 rows.
    const Case cases[] = {
        {"short of the glyph table", coverage, [](auto&) {}, 1000},
        {"strip shorter than pitch x rows", coverage, [](auto&) {}, 1},
        {"pitch too large", coverage, [](auto& r) { PutInt32(r, qmtest::kRecordPitch, 1000); }},
        {"negative pitch", coverage, [](auto& r) { PutInt32(r, qmtest::kRecordPitch, -5); }},
        {"negative rows and pitch", coverage,
         [](auto& r) { PutInt32(r, qmtest::kRecordPitch, -1); PutInt32(r, qmtest::kRecordRows, -6); }},
        {"height 0", coverage, [](auto& r) { PutInt32(r, qmtest::kRecordHeight, 0); }},
        {"height beyond the rows", coverage, [](auto& r) { PutInt32(r, qmtest::kRecordHeight, 13); }},
        {"glyph beyond the pitch", coverage,
         [](auto& r) { PutInt32(r, qmtest::kRecordGlyphs + 4 * 'b', 3 << 8 | 9); }},
        {"runs beyond the strip", runs,
         [](auto& r) { PutInt32(r, qmtest::kRecordGlyphs + 4 * 'b', 1000000 << 8 | 9); }},
        {"runs too short for the glyph", runs, [](auto& r) { PutInt32(r, qmtest::kRecordHeight, 300); }},
        {"level above 8", runs, [](auto& r) { r.back() = 0x09; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::uint8_t> record = qmtest::FontRecord(c.size);
        // The undamaged record must pass first; otherwise a refusal below could have another cause
        // than the damage.
        ASSERT_EQ(CBitmapFont::CheckRecord(record.data() + 4, record.size() - 4), nullptr);
        c.damage(record);
        record.resize(record.size() - c.cut);
        EXPECT_NE(CBitmapFont::CheckRecord(record.data() + 4, record.size() - 4), nullptr);
    }
}

}  // namespace
