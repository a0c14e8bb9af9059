// The media drivers' text helpers: URL encoding, leading decimal digits, character references,
// shown names, Base64 credentials and the cleaning of a cover-art folder.
#include <gtest/gtest.h>

#include <climits>

#include <filesystem>

#include "tests/support/temproot.h"
#include "varkel/runtime/texthelpers.h"

namespace {

TEST(TextHelpersTest, EveryByteButTheUnreservedOnesIsPercentEncoded) {
    EXPECT_EQ(FormatHTTPString("Abbey Road"), "Abbey%20Road");
    EXPECT_EQ(FormatHTTPString("a-b.c_d~e"), "a-b.c_d~e");
    EXPECT_EQ(FormatHTTPString("AC/DC & Co?=+%"), "AC%2FDC%20%26%20Co%3F%3D%2B%25");
    // The length is given because the text holds a zero byte, which would otherwise end it. Each
    // byte is encoded alone, so the two-byte letter becomes two escapes.
    EXPECT_EQ(FormatHTTPString(std::string("\xC3\xA9\n\0", 4)), "%C3%A9%0A%00");
    EXPECT_EQ(FormatHTTPString(""), "");
}

TEST(TextHelpersTest, DecToIntReadsUpToCountLeadingDigits) {
    struct Case {
        const char* text;
        int count;
        int value;
    };
    // Reading stops at the first character that is no digit, so 12a4 gives 12. A number too large
    // for an int is held at INT_MAX, and a count of 0 reads nothing.
    for (const Case& c : {Case{"0001:02:03", 4, 1}, Case{"02:03", 2, 2}, Case{"12a4", 4, 12}, Case{"x12", 3, 0},
                          Case{"", 4, 0}, Case{"123", 10, 123}, Case{"99999999999", 11, INT_MAX}, Case{"42", 0, 0}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(DecToInt(c.text, c.count), c.value);
    }
}

TEST(TextHelpersTest, NumericCharacterReferencesBecomeTheirCharacters) {
    struct Case {
        const char* text;
        const char* ascii;
    };
    // Codes that fit one byte become that byte, as 233 becomes E9; 8364 is too large and 0 is no
    // text, so both turn into a question mark. References without digits, with a wrong digit or
    // without the semicolon stay as they are, and so do named ones.
    for (const Case& c : {Case{"Guns &#78; Roses", "Guns N Roses"}, Case{"&#x41;&#X62;c", "Abc"}, Case{"&#233;t&#233;", "\xE9t\xE9"},
                          Case{"&#8364;5", "?5"}, Case{"a&#0;b", "a?b"}, Case{"&#;&#x;", "&#;&#x;"}, Case{"a&#12", "a&#12"}, Case{"&#1a;", "&#1a;"},
                          Case{"&amp;", "&amp;"}, Case{"", ""}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(NCRToASCII(c.text), c.ascii);
    }
}

TEST(TextHelpersTest, RemoveNonAlphaKeepsPrintableTextWithoutOuterSpaces) {
    EXPECT_EQ(RemoveNonAlpha("  AC/DC\r\n"), "AC/DC");
    // The 16 counts the zero byte too. Dropping 00, 01 and FF leaves the inner spaces, and only
    // the last space is trimmed.
    EXPECT_EQ(RemoveNonAlpha(std::string("Kind\0 of\x01 Blue\xFF ", 16)), "Kind of Blue");
    EXPECT_EQ(RemoveNonAlpha("\t \n"), "");
}

TEST(TextHelpersTest, Base64CoderEncodesACredentialOnOneLine) {
    Base64Coder coder;
    const std::string credential = ":tovla";
    coder.Encode(credential.data(), static_cast<int>(credential.size()));
    EXPECT_EQ(coder.EncodedMessage(), "OnRvdmxh");
    const std::string longer(100, 'x');
    coder.Encode(longer.data(), static_cast<int>(longer.size()));
    EXPECT_EQ(coder.EncodedMessage().find('\r'), std::string::npos);
    // 100 bytes make 34 groups of up to three, and 34 times 4 is 136, so there is no room for a
    // line break.
    EXPECT_EQ(coder.EncodedMessage().size(), 136u);
    // The same coder is used again: an empty input must clear the previous result.
    coder.Encode(nullptr, 0);
    EXPECT_EQ(coder.EncodedMessage(), "");
}

TEST(TextHelpersTest, ACoverFolderIsCleanedAndDeletedButTheRootNever) {
    qmtest::TempRoot root;
    root.WriteFile("CDART/TOMRA_1_0/a.jpg", "a");
    root.WriteFile("CDART/TOMRA_1_0/b.jpg", "b");
    root.WriteFile("keep.txt", "k");
    EXPECT_EQ(QMCleanFolder(u"C:\\CDART\\TOMRA_1_0"), 1);
    EXPECT_EQ(DeleteFolder(u"C:\\CDART\\TOMRA_1_0"), 1);
    EXPECT_FALSE(std::filesystem::exists(root.Path() / "CDART" / "TOMRA_1_0"));
    EXPECT_EQ(QMCleanFolder(u"C:\\CDART\\TOMRA_1_9"), 1);  // not there
    EXPECT_EQ(QMCleanFolder(u"C:\\"), 0);
    // The two steps up climb out of CDART and past the root, so the path is refused although it
    // begins with a real folder.
    EXPECT_EQ(QMCleanFolder(u"C:\\CDART\\..\\.."), 0);
    EXPECT_EQ(DeleteFolder(u"\\"), 0);
    EXPECT_TRUE(std::filesystem::exists(root.Path() / "keep.txt"));
}

}  // namespace
