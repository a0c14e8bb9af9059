// The media drivers' text helpers: URL encoding and leading decimal digits.
#include <gtest/gtest.h>

#include <climits>

#include "varkel/runtime/texthelpers.h"

namespace {

TEST(TextHelpersTest, EveryByteButTheUnreservedOnesIsPercentEncoded) {
    EXPECT_EQ(FormatHTTPString("Abbey Road"), "Abbey%20Road");
    EXPECT_EQ(FormatHTTPString("a-b.c_d~e"), "a-b.c_d~e");
    EXPECT_EQ(FormatHTTPString("AC/DC & Co?=+%"), "AC%2FDC%20%26%20Co%3F%3D%2B%25");
    EXPECT_EQ(FormatHTTPString(std::string("\xC3\xA9\n\0", 4)), "%C3%A9%0A%00");
    EXPECT_EQ(FormatHTTPString(""), "");
}

TEST(TextHelpersTest, DecToIntReadsUpToCountLeadingDigits) {
    struct Case {
        const char* text;
        int count;
        int value;
    };
    for (const Case& c : {Case{"0001:02:03", 4, 1}, Case{"02:03", 2, 2}, Case{"12a4", 4, 12}, Case{"x12", 3, 0},
                          Case{"", 4, 0}, Case{"123", 10, 123}, Case{"99999999999", 11, INT_MAX}, Case{"42", 0, 0}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(DecToInt(c.text, c.count), c.value);
    }
}

}  // namespace
