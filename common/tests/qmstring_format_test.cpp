#include <gtest/gtest.h>

#include <string>

#include "common/qmstring.h"

namespace {

// Each try allows one character less than its buffer: 255 in the work area, then 511, 767, ...
TEST(QMStringFormat, EightBitGrowthReachesTheLastBufferUnderTheLimit) {
    for (int length : {0, 1, 255, 256, 300, 511, 512, 767, 10000, 19967}) {
        CQMString s(CQMSTRING_CHAR);
        std::string text(static_cast<std::size_t>(length), 'x');
        EXPECT_EQ(s.Format("%s", text.c_str()), length) << length;
        EXPECT_EQ(s.GetLength(), length);
        EXPECT_EQ(s.GetType(), CQMSTRING_CHAR);
    }
    // 19968 characters would need a buffer of 20224 bytes: given up, empty, 0.
    CQMString s("old");
    std::string text(19968, 'x');
    EXPECT_EQ(s.Format("%s", text.c_str()), 0);
    EXPECT_TRUE(s.IsEmpty());
}

TEST(QMStringFormat, Utf16GrowthStepsBy256Characters) {
    for (int length : {255, 256, 511, 512, 767, 9983}) {
        CQMString s;
        std::u16string text(static_cast<std::size_t>(length), u'y');
        EXPECT_EQ(s.Format(u"%s", text.c_str()), length) << length;
        EXPECT_EQ(s.GetLength(), length);
    }
    CQMString s;
    std::u16string text(9984, u'y');
    EXPECT_EQ(s.Format(u"%s", text.c_str()), 0);
    EXPECT_TRUE(s.IsEmpty());
}

TEST(QMStringFormat, TypeOfTheResult) {
    CQMString narrow(CQMSTRING_CHAR);
    narrow.Format(u"%d-%s", 5, u"\u05D0");
    EXPECT_EQ(narrow.GetType(), CQMSTRING_WCHAR);  // a UTF-16 format always gives UTF-16
    EXPECT_EQ(std::u16string(static_cast<const char16_t*>(narrow)), u"5-\u05D0");

    CQMString wide;
    wide.Format("%d:%02d", 7, 5);  // an 8-bit format on a UTF-16 string is run as UTF-16
    EXPECT_EQ(wide.GetType(), CQMSTRING_WCHAR);
    EXPECT_EQ(std::u16string(static_cast<const char16_t*>(wide)), u"7:05");

    CQMString eight(CQMSTRING_CHAR);
    EXPECT_EQ(eight.Format("%s=%d", "v", 12), 4);
    EXPECT_EQ(std::string(static_cast<const char*>(eight)), "v=12");
}

TEST(QMStringFormat, RefusedFormatLeavesEmpty) {
    CQMString s("keep");
    int n = 0;
    EXPECT_EQ(s.Format("%n", &n), 0);
    EXPECT_TRUE(s.IsEmpty());
}

}  // namespace
