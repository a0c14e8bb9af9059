#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/qmmsg.h"
#include "platform/debugoutput.h"

namespace {

TEST(QMMSGRead, OverrunSetsTheFlagAndBlocksLaterCompositeReads) {
    std::int32_t value = 77;
    CQMMSG r(0, 1);
    r.PutBYTE(1);
    r.PutBYTE(2);
    r.PutBYTE(3);
    r.ResetRead();
    EXPECT_EQ(r.GetInt(&value), 0);
    EXPECT_EQ(value, 77);  // target unchanged
    EXPECT_EQ(r.Position(), 0);
    EXPECT_TRUE(r.Error());

    CQMMSG s(0, 1);
    s.PutBYTE(1);
    s.PutString(CQMString("ok"));
    s.ResetRead();
    EXPECT_EQ(s.GetInt(nullptr), 1);  // reads the byte and 3 bytes of the length code
    EXPECT_EQ(s.GetInt(&value), 1);
    EXPECT_EQ(s.GetInt(&value), 0);
    s.ResetRead();  // does not clear the flag
    std::uint8_t b;
    EXPECT_EQ(s.GetBYTE(&b), 1);  // fixed reads ignore the flag
    CQMString text("prior");
    EXPECT_EQ(s.GetString(text), 0);  // composite reads refuse while the flag is set
    EXPECT_EQ(std::string(static_cast<const char*>(text)), "prior");
}

// A rectangle whose extent runs past the 32-bit range (found by fuzzing) is reported and its
// edge wrapped, and the reads after it stay in step.
TEST(QMMSGRead, RectBeyondTheIntegerRangeIsReportedAndWrapped) {
    CQMMSG m(0, 1);
    for (std::int32_t value : {0x7FFFFFF0, -5, 0x40, 1, 42}) m.PutInt(value);
    m.ResetRead();
    platform::DebugCapture capture;
    RECT rect{};
    ASSERT_EQ(m.GetRect(rect), 1);
    EXPECT_EQ(rect.right, static_cast<std::int32_t>(0x8000002Fu));
    EXPECT_EQ(rect.bottom, -5);
    EXPECT_EQ(capture.Lines().size(), 1u);
    std::int32_t after = 0;
    EXPECT_EQ(m.GetInt(&after), 1);
    EXPECT_EQ(after, 42);
}

TEST(QMMSGRead, StringLimitsAndPadding) {
    CQMMSG m(0, 1);
    std::string big(10001, 'z');
    m.PutString(CQMString(big.c_str()));
    m.PutInt(5);
    m.ResetRead();
    CQMString text(u"x");
    ASSERT_EQ(m.GetString(text), 1);
    EXPECT_TRUE(text.IsEmpty());
    EXPECT_EQ(text.GetType(), CQMSTRING_WCHAR);  // the empty result keeps the target's type
    EXPECT_EQ(m.Position(), 4 + 10004);
    EXPECT_EQ(m.X_GetInt(), 5);

    CQMMSG w(0, 1);
    w.PutString(CQMString("abc"));
    w.PutString(CQMString(u"\u05D0"));
    w.ResetRead();
    char16_t* out = new char16_t[1]{0};
    EXPECT_EQ(w.GetWideString(out), 3);
    EXPECT_EQ(std::u16string(out), u"abc");
    EXPECT_EQ(w.GetWideString(out), 1);
    EXPECT_EQ(out[0], u'\u05D0');
    EXPECT_EQ(w.GetWideString(out), 0);  // past the end
    delete[] out;
}

// Every truncation of a valid record must fail cleanly at the cut and never read past the data.
TEST(QMMSGRead, TruncatedRecordsFailWithoutReadingOutside) {
    CQMMSG full(0, 1);
    full.PutInt(1);
    full.PutString(CQMString(u"wide text"));
    CQMTime t;
    full.PutTime(t);
    full.PutTimeSpan(CQMTimeSpan(1, 2, 3, 4, 5));
    full.PutColor(0x123456);
    full.PutRect(0, 0, 9, 9);
    full.PutPackedTime(t);
    full.PutString(CQMString("end"));
    full.PutInt(7);
    const int size = full.DataSize();
    for (int cut = 0; cut < size; ++cut) {
        // A heap block of exactly header + cut bytes, so that ASan catches any read beyond it.
        std::vector<std::uint8_t> wire(8 + static_cast<std::size_t>(cut));
        std::memcpy(wire.data(), full.Header(), wire.size());
        std::int32_t truncated = cut;
        std::memcpy(wire.data() + 4, &truncated, 4);
        CQMMSG view(reinterpret_cast<const QMT_HEADER*>(wire.data()));
        std::int32_t i;
        CQMString s1, s2;
        CQMTime time;
        CQMTimeSpan span;
        COLORREF colour;
        RECT rect;
        bool all = view.GetInt(&i) && view.GetString(s1) && view.GetTime(time) && view.GetTimeSpan(span) &&
                   view.GetColor(colour) && view.GetRect(rect) && view.GetPackedTime(time) && view.GetString(s2) &&
                   view.GetInt(&i);
        EXPECT_FALSE(all) << cut;
        EXPECT_TRUE(view.Error()) << cut;
        EXPECT_LE(view.Position(), cut + 3) << cut;  // at most a string's padding past the cut
    }
}

TEST(QMMSGRead, HostileLengthCodesAreRefused) {
    struct Case {
        std::uint32_t code;
        int extra;  // bytes present after the code
    } cases[] = {{0x7fffffff, 8}, {0xffffffff, 8}, {9, 8}, {0x80000009, 8}, {0x80000000, 0}, {0, 0}};
    for (const Case& c : cases) {
        std::vector<std::uint8_t> wire(8 + 4 + static_cast<std::size_t>(c.extra), 'q');
        QMT_HEADER h{0, 1, 4 + c.extra};
        std::memcpy(wire.data(), &h, 8);
        std::memcpy(wire.data() + 8, &c.code, 4);
        CQMMSG view(reinterpret_cast<const QMT_HEADER*>(wire.data()));
        CQMString s;
        int ok = view.GetString(s);
        std::uint32_t bytes = c.code & 0x7fffffff;
        bool fits = bytes <= static_cast<std::uint32_t>(c.extra);
        EXPECT_EQ(ok, fits ? 1 : 0) << std::hex << c.code;
        if (!fits) {
            EXPECT_EQ(view.Position(), 0);
        }
    }
}

}  // namespace
