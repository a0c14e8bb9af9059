#include "platform/codepage.h"

#include <gtest/gtest.h>

namespace {

TEST(CodePage, Windows1252RoundTripsEveryByte) {
    for (int b = 1; b < 256; ++b) {
        char c = static_cast<char>(b);
        EXPECT_EQ(platform::WideCharToAnsi(platform::AnsiCharToWide(c)), c) << b;
    }
    EXPECT_EQ(platform::AnsiCharToWide('\x80'), u'\u20AC');
    EXPECT_EQ(platform::AnsiCharToWide('\xE9'), u'\u00E9');
    EXPECT_EQ(platform::WideCharToAnsi(u'\u05D0'), '?');  // Hebrew has no 8-bit form here
}

TEST(CodePage, CaseMapping) {
    struct Case {
        char16_t lower, upper;
    } cases[] = {{u'a', u'A'}, {u'\u00E9', u'\u00C9'}, {u'\u00FF', u'\u0178'}, {u'\u0101', u'\u0100'},
                 {u'\u013A', u'\u0139'}, {u'\u03B1', u'\u0391'}, {u'\u0436', u'\u0416'}, {u'\u0451', u'\u0401'}};
    for (const Case& c : cases) {
        EXPECT_EQ(platform::ToUpper(c.lower), c.upper) << int(c.lower);
        EXPECT_EQ(platform::ToLower(c.upper), c.lower) << int(c.upper);
    }
    EXPECT_EQ(platform::ToUpper(u'1'), u'1');
    EXPECT_EQ(platform::ToUpper(u'\u00DF'), u'\u00DF');
    EXPECT_EQ(platform::ToUpper('\xFF'), '\x9F');  // y with diaeresis has its capital in 1252
    EXPECT_EQ(platform::ToUpper('\xB5'), '\xB5');  // micro's capital is not in 1252: unchanged
}

}  // namespace

namespace {

TEST(CodePage, TextConvertsToTheDictionarysCodePage) {
    struct Case {
        int codePage;
        const char16_t* text;
        const char* bytes;
    };
    for (const Case& c : {Case{1251, u"\u041F\u0440\u0438", "\xCF\xF0\xE8"}, Case{1253, u"\u03A9", "\xD9"},
                          Case{1255, u"\u05D0\u05D1", "\xE0\xE1"}, Case{874, u"\u0E01", "\xA1"},
                          Case{936, u"A\u4E2D", "A\xD6\xD0"}, Case{1250, u"\u0141", "\xA3"},
                          Case{1252, u"\u20AC\u00E9", "\x80\xE9"}, Case{437, u"\u00E9", "\xE9"},
                          // Characters without a form in the code page, a lone surrogate among them.
                          Case{1251, u"a\u05D0b", "a?b"}, Case{1253, u"x\xD800y", "x?y"}}) {
        EXPECT_EQ(platform::WideToCodePage(c.text, c.codePage), c.bytes) << c.codePage;
    }
}

}  // namespace
