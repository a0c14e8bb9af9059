/*
 * Runs printf-style formatting through two small variadic helpers, one for 8-bit and one for
 * 16-bit text, and compares the finished strings. A negative result means failure: -1 when the
 * text does not fit, -2 when the format itself is refused. The last tests cover FormatConversions,
 * which lists the arguments a format asks for without formatting anything.
 */
#include "platform/textformat.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Turns an error into text such as <-1>, so that one string comparison covers both outcomes. On
// success only the n reported characters are kept, and a count that is too high would bring in the
// # fill.
std::string Narrow(std::size_t cap, const char* fmt, ...) {
    std::string buf(cap, '#');
    va_list args;
    va_start(args, fmt);
    int n = platform::FormatText(buf.data(), cap, fmt, args);
    va_end(args);
    return n < 0 ? "<" + std::to_string(n) + ">" : buf.substr(0, static_cast<std::size_t>(n));
}

// Errors become one fixed text here, so a wide test can't tell an overlong result from a refused
// format.
std::u16string Wide(std::size_t cap, const char16_t* fmt, ...) {
    std::u16string buf(cap, u'#');
    va_list args;
    va_start(args, fmt);
    int n = platform::FormatText(buf.data(), cap, fmt, args);
    va_end(args);
    return n < 0 ? u"<error>" : buf.substr(0, static_cast<std::size_t>(n));
}

TEST(TextFormat, NumbersFollowPrintf) {
    EXPECT_EQ(Narrow(64, "%d:%02d %s", 1, 5, "PM"), "1:05 PM");
    EXPECT_EQ(Narrow(64, "%08X|%-4d|%+d|%u", 0xBEEFu, 7, 3, 4000000000u), "0000BEEF|7   |+3|4000000000");
    // The Windows spelling I64 and the standard ll both take a 64-bit argument.
    EXPECT_EQ(Narrow(64, "%I64d %lld", static_cast<long long>(-5), 6LL), "-5 6");
    EXPECT_EQ(Narrow(64, "%.2f %5.1f", 25.456, 3.0), "25.46   3.0");
    // Each star uses up an int argument before the value: width 4 for the 9, then precision 2,
    // which cuts abc to ab.
    EXPECT_EQ(Narrow(64, "%*d|%.*s", 4, 9, 2, "abc"), "   9|ab");
    EXPECT_EQ(Narrow(64, "100%%"), "100%");
}

TEST(TextFormat, TextArgumentsTakeTheFormatsOwnWidth) {
    EXPECT_EQ(Narrow(64, "%s/%S/%ls/%c", "8bit", u"wide", u"w2", 'x'), "8bit/wide/w2/x");
    // %s and %c follow the width of the format, %S and %C take the opposite one, and the h and l
    // prefixes fix it.
    EXPECT_EQ(Wide(64, u"%s/%S/%hs/%c/%C", u"wide", "8bit", "h", u'\u05D0', 'y'), u"wide/8bit/h/\u05D0/y");
    EXPECT_EQ(Wide(64, u"[%5s][%-3s]", u"ab", u"c"), u"[   ab][c  ]");
    EXPECT_EQ(Narrow(64, "%s", static_cast<const char*>(nullptr)), "(null)");
    EXPECT_EQ(Narrow(64, "%S", u"\u20AC"), "\x80");  // UTF-16 into the 8-bit code page
}

TEST(TextFormat, OverlongResultIsDetectedNotTruncated) {
    // The capacity includes the terminator, so 6 holds five characters and the sixth fails.
    EXPECT_EQ(Narrow(6, "%s", "12345"), "12345");
    EXPECT_EQ(Narrow(6, "%s", "123456"), "<-1>");
    EXPECT_EQ(Narrow(1, "%s", ""), "");
    // A width or precision of more digits than any number holds stops growing instead of wrapping.
    EXPECT_EQ(Narrow(64, "%88888888888888888888d", 1), "<-1>");
    EXPECT_EQ(Narrow(64, "%.88888888888888888888d", 1), "<-1>");
}

TEST(TextFormat, RefusesPercentNAndBrokenConversions) {
    int sink = 0;
    EXPECT_EQ(Narrow(64, "abc%n", &sink), "<-2>");
    // The refused conversion must not have written through its pointer.
    EXPECT_EQ(sink, 0);
    EXPECT_EQ(Narrow(64, "%"), "<-2>");
    EXPECT_EQ(Narrow(64, "%q"), "<-2>");
    EXPECT_EQ(Wide(64, u"%n", &sink), u"<error>");
}

using Conversions = std::vector<std::string>;

TEST(TextFormat, ConversionsNameWhatEachArgumentMustBe) {
    EXPECT_EQ(platform::FormatConversions("%d of %-5.2s, 100%%"), (Conversions{"d", "s"}));
    // Stars are kept because they take an argument of their own, and size prefixes because they
    // change the argument's type. Flags and plain digits are dropped.
    EXPECT_EQ(platform::FormatConversions(u"%*d %.*s %I64u %ls %hs"), (Conversions{"*d", ".*s", "I64u", "ls", "hs"}));
    EXPECT_EQ(platform::FormatConversions("no conversions"), Conversions{});
    // An exclamation mark leads an entry that the formatter would refuse.
    EXPECT_EQ(platform::FormatConversions("%d%n"), (Conversions{"d", "!n"}));
    EXPECT_EQ(platform::FormatConversions("50%"), Conversions{"!"});
    EXPECT_EQ(platform::FormatConversions(u"%\u0164"), Conversions{"!?"});  // not taken for its low byte 'd'
}

TEST(TextFormat, ConversionOutsideAsciiIsRefused) {
    EXPECT_EQ(Wide(64, u"%\u0164", 5), u"<error>");
}

}  // namespace
