#include "common/qmstring.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

std::u16string Wide(CQMString& s) { return static_cast<const char16_t*>(s); }
std::string Narrow(CQMString& s) { return static_cast<const char*>(s); }

TEST(QMString, DefaultIsUtf16AndAssignmentKeepsTheTargetsType) {
    CQMString s;
    EXPECT_EQ(s.GetType(), CQMSTRING_WCHAR);
    EXPECT_TRUE(s.IsEmpty());
    s = "caf\xE9";
    EXPECT_EQ(s.GetType(), CQMSTRING_WCHAR);
    EXPECT_EQ(Wide(s), u"caf\u00E9");

    CQMString narrow("x");
    narrow = u"\u20AC5";
    EXPECT_EQ(narrow.GetType(), CQMSTRING_CHAR);
    EXPECT_EQ(narrow.GetSize(), 3);
    EXPECT_EQ(Narrow(narrow), "\x80" "5");
}

TEST(QMString, ConcatenatingConstructorsAndAppendSwitchType) {
    CQMString ab("ab");
    CQMString a = ab + CQMString("cd");
    EXPECT_EQ(a.GetType(), CQMSTRING_CHAR);
    EXPECT_EQ(a.GetLength(), 4);
    a += u"\u05D0";
    EXPECT_EQ(a.GetType(), CQMSTRING_WCHAR);
    EXPECT_EQ(Wide(a), u"abcd\u05D0");
    CQMString b(u"x", u"yz");
    EXPECT_EQ(b.GetSize(), 8);
}

TEST(QMString, TwentyThousandByteCapOnEveryPath) {
    std::string max(19999, 'a');
    CQMString fits(max.c_str());
    EXPECT_EQ(fits.GetLength(), 19999);
    EXPECT_EQ(fits.ConvertTowchar_t(), 0);  // 40000 bytes as UTF-16: refused, old form kept
    EXPECT_EQ(fits.GetType(), CQMSTRING_CHAR);
    EXPECT_EQ(fits.GetLength(), 19999);

    std::string over(20000, 'a');
    CQMString refused(over.c_str());
    EXPECT_TRUE(refused.IsEmpty());
    EXPECT_EQ(refused.GetType(), CQMSTRING_CHAR);

    std::u16string wideMax(9999, u'w');
    CQMString wide(wideMax.c_str());
    EXPECT_EQ(wide.GetLength(), 9999);
    std::u16string wideOver(10000, u'w');
    CQMString wideRefused(wideOver.c_str());
    EXPECT_TRUE(wideRefused.IsEmpty());

    CQMString grow(std::string(19990, 'b').c_str());
    grow += std::string(10, 'c').c_str();  // would need 20001 bytes
    EXPECT_EQ(grow.GetLength(), 19990);
    grow += std::string(9, 'c').c_str();
    EXPECT_EQ(grow.GetLength(), 19999);

    EXPECT_EQ(grow.GetBuffer(20000), nullptr);
    EXPECT_EQ(grow.GetLength(), 19999);
}

TEST(QMString, MidLeftRight) {
    CQMString s("hello");
    CQMString none = s.Mid(1, 0);
    EXPECT_EQ(none.GetType(), CQMSTRING_WCHAR);  // an empty Mid is UTF-16 even from 8-bit
    EXPECT_TRUE(none.IsEmpty());
    CQMString last = s.Mid(4, 10);
    EXPECT_EQ(Narrow(last), "o");
    EXPECT_TRUE(s.Mid(5, 1).IsEmpty());
    EXPECT_TRUE(s.Mid(-1, 2).IsEmpty());
    CQMString left = s.Left(99);
    EXPECT_EQ(Narrow(left), "hello");
    CQMString right = s.Right(2);
    EXPECT_EQ(Narrow(right), "lo");
    EXPECT_TRUE(s.Left(-3).IsEmpty());
}

TEST(QMString, FindTrimReplaceCase) {
    CQMString s("a,b,c");
    EXPECT_EQ(s.Find(','), 1);
    EXPECT_EQ(s.Find(',', 2), 3);
    EXPECT_EQ(s.Find(',', -5), 1);
    EXPECT_EQ(s.Find('z'), -1);
    EXPECT_EQ(s.ReverseFind(','), 3);
    s.Replace(',', ';');
    EXPECT_EQ(Narrow(s), "a;b;c");

    CQMString t("  x y  ");
    t.TrimRight(u" ");  // a UTF-16 set converts an 8-bit string to UTF-16
    EXPECT_EQ(t.GetType(), CQMSTRING_WCHAR);
    EXPECT_EQ(Wide(t), u"  x y");
    t.TrimLeft(" ");
    EXPECT_EQ(t.GetType(), CQMSTRING_CHAR);
    EXPECT_EQ(Narrow(t), "x y");

    CQMString c(u"\u00E9t\u00E9 Caf\u00E9");
    c.MakeUpper();
    EXPECT_EQ(Wide(c), u"\u00C9T\u00C9 CAF\u00C9");
    c.MakeLower();
    EXPECT_EQ(Wide(c), u"\u00E9t\u00E9 caf\u00E9");
    CQMString r("abc");
    r.Reverse();
    EXPECT_EQ(Narrow(r), "cba");
}

TEST(QMString, ReorderRTL) {
    struct Case {
        const char16_t* in;
        const char16_t* out;
    } cases[] = {
        {u"\u05D0ab", u"ab\u05D0"},
        {u"\u05D0\u05D1\u05D2", u"\u05D2\u05D1\u05D0"},  // no character below 256: reversed
        {u"abc", u"abc"},                                // only characters below 256: unchanged
        {u"\u05D0 12 \u05D1", u"\u05D1 12 \u05D0"},
        {u"ab\u05D0cd", u"cd\u05D0ab"},
    };
    for (const Case& c : cases) {
        CQMString s(c.in);
        s.ReorderRTL();
        EXPECT_EQ(Wide(s), c.out);
    }
    CQMString narrow("ab");
    narrow.ReorderRTL();
    EXPECT_EQ(narrow.GetType(), CQMSTRING_CHAR);
}

TEST(QMString, IsNumericText) {
    struct Case {
        const char16_t* text;
        int numeric;
    } cases[] = {{u"25.5\u00B0F", 1}, {u"-12", 1}, {u"80%", 1}, {u"", 1}, {u"12 F", 0}, {u"12x", 0}, {u"5kWh", 0}};
    for (const Case& c : cases) EXPECT_EQ(CQMString(c.text).IsNumericText(), c.numeric);
    EXPECT_EQ(CQMString("25\xB0" "C").IsNumericText(), 0);  // C is not a unit letter
    EXPECT_EQ(CQMString("25\xB0" "F").IsNumericText(), 1);
}

TEST(QMString, ComparisonsConvertAsDocumented) {
    CQMString wide(u"Hello");
    EXPECT_EQ(wide.Compare("Hello"), 0);
    EXPECT_EQ(wide.GetType(), CQMSTRING_WCHAR);  // Compare works on a copy
    EXPECT_NE(wide.Compare("hello"), 0);
    EXPECT_EQ(wide.CompareNoCase("HELLO"), 0);
    EXPECT_EQ(wide.GetType(), CQMSTRING_CHAR);  // CompareNoCase converts in place
    EXPECT_TRUE(wide == u"Hello");
    EXPECT_TRUE(wide != "Hellp");
    EXPECT_LT(CQMString("abc").Compare(CQMString(u"abd")), 0);
    EXPECT_EQ(CQMString(u"ABC").CompareNoCase(CQMString("abc")), 0);
}

TEST(QMString, PlusTakesTheRightOperandsType) {
    CQMString left(u"ab");
    CQMString right("cd");
    CQMString sum = left + right;
    EXPECT_EQ(sum.GetType(), CQMSTRING_CHAR);
    EXPECT_EQ(left.GetType(), CQMSTRING_CHAR);
    EXPECT_EQ(Narrow(sum), "abcd");
    EXPECT_EQ(right.GetType(), CQMSTRING_CHAR);

    CQMString l2("x");
    CQMString r2(u"\u05D0");
    CQMString s2 = l2 + r2;
    EXPECT_EQ(s2.GetType(), CQMSTRING_WCHAR);
    EXPECT_EQ(Wide(s2), u"x\u05D0");
}

TEST(QMString, BuffersInitAndCopyFrom) {
    CQMString s;
    char16_t* buf = s.GetBufferWCHAR(10);
    ASSERT_NE(buf, nullptr);
    buf[0] = u'h';
    buf[1] = u'i';
    s.ReleaseBuffer();
    EXPECT_EQ(s.GetLength(), 2);
    EXPECT_EQ(Wide(s), u"hi");
    s.ReleaseBuffer(0);
    EXPECT_TRUE(s.IsEmpty());

    CQMString n;
    char* nb = n.GetBufferCHAR(4);
    std::memcpy(nb, "abcd", 4);
    n.ReleaseBuffer(99);  // clamped to the capacity
    EXPECT_EQ(Narrow(n), "abcd");

    CQMString init;
    init.Init(CQMSTRING_CHAR, 4, "xyz");
    EXPECT_EQ(init.GetType(), CQMSTRING_CHAR);
    EXPECT_EQ(Narrow(init), "xyz");
    init.Init(CQMSTRING_WCHAR, 2, u"");
    EXPECT_TRUE(init.IsEmpty());

    const char text[] = "0123456789";
    CQMString piece(u"old");
    piece.CopyFrom(text + 2, text + 5);
    EXPECT_EQ(Narrow(piece), "234");
    piece.CopyFrom(text + 5, text + 2);  // end before begin: nothing happens
    EXPECT_EQ(Narrow(piece), "234");
}

}  // namespace
