/*
 * These tests pin down the byte layout that CQMMSG writes, then its reading, construction, copying
 * and size limits, and last the log message that puts a time and a type in front of its data. Most
 * follow one path: put items, call ResetRead, get them back in the same order. Reads and writes
 * share one position, so the rewind between them is required. The size limit is static state
 * shared by all messages, and the test that raises it has to put it back.
 */
#include "common/qmmsg.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/qmlogmsg.h"
#include "platform/clock.h"

namespace {

std::vector<std::uint8_t> DataBytes(const CQMMSG& m) {
    return std::vector<std::uint8_t>(m.Data(), m.Data() + m.DataSize());
}

// Spells each value as four bytes, lowest first, whatever the host's byte order: 50 becomes 32 00
// 00 00 in hex.
std::vector<std::uint8_t> Ints(std::initializer_list<std::uint32_t> values) {
    std::vector<std::uint8_t> out;
    for (std::uint32_t v : values)
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    return out;
}

// One fixed time shared by the tests. Day of week goes in as 4 and is encoded as 3, because the
// wire form and DayOfWeek() count from Monday as 0.
CQMTime Thursday20120329() {
    CQMTime t;
    t.SetRaw(2012, 3, 4, 29, 13, 40, 9, 250);  // stored day of week counts from Sunday
    return t;
}

// Compares only the data, not the 8-byte header. A string starts with a 32-bit code: the low 31
// bits count bytes and the top bit marks UTF-16, so u"abc" gives 6 with the top byte 0x80, then
// two bytes of padding. A colour takes three ints, red first. A rectangle goes as left, top, width
// and height with inclusive edges: 109 - 10 + 1 = 100.
TEST(QMMSGEncoding, EveryItemIsByteExact) {
    // The put member is a plain function pointer, so the lambdas in the table cannot capture
    // anything.
    struct Case {
        const char* name;
        void (*put)(CQMMSG&);
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"byte", [](CQMMSG& m) { m.PutBYTE(0xAB); }, {0xAB}},
        {"short then int (no alignment)", [](CQMMSG& m) { m.PutShort(0x1234); m.PutInt(0x0A0B0C0D); },
         {0x34, 0x12, 0x0D, 0x0C, 0x0B, 0x0A}},
        {"data block padded to 4", [](CQMMSG& m) { m.PutData("abcde", 5); },
         {'a', 'b', 'c', 'd', 'e', 0, 0, 0}},
        {"empty 8-bit string", [](CQMMSG& m) { m.PutString(CQMString(CQMSTRING_CHAR)); }, {0, 0, 0, 0}},
        {"8-bit string", [](CQMMSG& m) { m.PutString(CQMString("hi")); }, {2, 0, 0, 0, 'h', 'i', 0, 0}},
        {"UTF-16 string", [](CQMMSG& m) { m.PutString(CQMString(u"abc")); },
         {0x06, 0, 0, 0x80, 'a', 0, 'b', 0, 'c', 0, 0, 0}},
        {"packed time", [](CQMMSG& m) { m.PutPackedTime(Thursday20120329()); }, {12, 0x33, 29, 13, 40, 9}},
        {"time", [](CQMMSG& m) { m.PutTime(Thursday20120329()); },
         {0xDC, 0x07, 3, 0, 3, 0, 29, 0, 13, 0, 40, 0, 9, 0, 250, 0}},
        {"time span", [](CQMMSG& m) { CQMTimeSpan s(10, 5, 4, 3, 2); s.SetSign(1); m.PutTimeSpan(s); },
         {1, 0, 3, 0, 5, 0, 4, 0, 3, 0, 2, 0}},
        {"colour", [](CQMMSG& m) { m.PutColor(0x00336699); }, Ints({0x99, 0x66, 0x33})},
        {"rectangle", [](CQMMSG& m) { m.PutRect(10, 20, 109, 69); }, Ints({10, 20, 100, 50})},
    };
    for (const Case& c : cases) {
        CQMMSG m(1, 2);
        c.put(m);
        EXPECT_EQ(DataBytes(m), c.bytes) << c.name;
        EXPECT_EQ(m.DataSize(), static_cast<int>(c.bytes.size())) << c.name;
    }
}

// Numbers carry no type tag, so the gets must mirror the puts exactly. The reads use ASSERT
// because after one failure the later items would be read out of step.
TEST(QMMSGEncoding, ItemsRoundTrip) {
    CQMMSG m(7, 100);
    m.PutShort(-2);
    m.PutString(CQMString(u"w\u00E9"));
    // Five characters are padded to eight bytes. The time that follows is read correctly only if
    // the reader skips the three padding bytes as well.
    m.PutString(CQMString("eight"));
    m.PutTime(Thursday20120329());
    m.PutPackedTime(Thursday20120329());
    m.PutTimeSpan(CQMTimeSpan(2, 3, 4, 5, 6));
    m.PutColor(RGB(1, 2, 3));
    // Top and bottom are equal, which means one pixel high with inclusive edges. The right edge is
    // rebuilt from the width: -5 + 20 - 1 = 14.
    m.PutRect(-5, 6, 14, 6);
    m.PutInt(-99);
    m.ResetRead();

    std::int16_t s = 0;
    CQMString w, e;
    CQMTime t, packed;
    CQMTimeSpan span;
    COLORREF colour = 0;
    RECT r;
    ASSERT_TRUE(m.GetShort(&s));
    ASSERT_TRUE(m.GetString(w));
    ASSERT_TRUE(m.GetString(e));
    ASSERT_TRUE(m.GetTime(t));
    ASSERT_TRUE(m.GetPackedTime(packed));
    ASSERT_TRUE(m.GetTimeSpan(span));
    ASSERT_TRUE(m.GetColor(colour));
    ASSERT_TRUE(m.GetRect(r));
    EXPECT_EQ(m.X_GetInt(), -99);
    EXPECT_EQ(s, -2);
    EXPECT_EQ(w.GetType(), CQMSTRING_WCHAR);
    EXPECT_EQ(std::u16string(static_cast<const char16_t*>(w)), u"w\u00E9");
    EXPECT_EQ(e.GetType(), CQMSTRING_CHAR);
    EXPECT_TRUE(t == Thursday20120329());
    EXPECT_EQ(packed.Second(), 9);
    EXPECT_EQ(packed.MSecond(), 0);  // the packed form carries no milliseconds
    EXPECT_EQ(packed.DayOfWeek(), 3);
    // 2 days and 3 hours are 51 hours, with 4 minutes 3064 minutes, so the total is 183840000 +
    // 5006 = 183845006 ms.
    EXPECT_EQ(span.TotalMilliseconds(), ((2 * 24 + 3) * 60 + 4) * 60000LL + 5006);
    EXPECT_EQ(colour, RGB(1, 2, 3));
    EXPECT_EQ(r.left, -5);
    EXPECT_EQ(r.right, 14);
    EXPECT_EQ(r.bottom, 6);
    EXPECT_FALSE(m.Error());
}

// After one int the position is 4, and a write starts there and ends the data behind itself: 4 + 2
// = 6 bytes. The second and third ints are gone.
TEST(QMMSGEncoding, WritingAfterAPartialReadCutsTheData) {
    CQMMSG m(0, 1);
    m.PutInt(1);
    m.PutInt(2);
    m.PutInt(3);
    m.ResetRead();
    EXPECT_EQ(m.X_GetInt(), 1);
    m.PutShort(9);
    EXPECT_EQ(m.DataSize(), 6);
}

TEST(QMMSGConstruction, ReservedCapacityIsSentAsZeros) {
    CQMMSG m(3, 4, 8, 1);
    EXPECT_EQ(m.DataSize(), 8);
    const QMT_HEADER* h = m.Header();
    EXPECT_EQ(h->nSenderID, 3);
    EXPECT_EQ(h->nMessageID, 4);
    EXPECT_EQ(h->nDataSize, 8);
    EXPECT_EQ(DataBytes(m), std::vector<std::uint8_t>(8, 0));
    m.PutInt(5);  // the first append sets the size to what was appended
    EXPECT_EQ(m.DataSize(), 4);

    // One byte over the limit leaves the message without a buffer, and a later put reports 0
    // instead of allocating one.
    CQMMSG tooBig(1, 1, CQMMSG::kDefaultMaxDataSize + 1, 1);
    EXPECT_EQ(tooBig.Data(), nullptr);
    EXPECT_FALSE(tooBig.Owned());
    EXPECT_EQ(tooBig.PutInt(1), 0);
}

// The needed size includes the 8-byte header. An unchanged data pointer shows that the second
// append did not reallocate.
TEST(QMMSGConstruction, BufferGrowsInSixtyFourByteSteps) {
    CQMMSG m(0, 1);
    m.PutData(std::string(56, 'a').data(), 56);  // 56 + 8 = 64 needed: (64/64+1)*64 = 128
    const std::uint8_t* before = m.Data();
    m.PutData(std::string(60, 'b').data(), 60);  // 124 needed: still fits
    EXPECT_EQ(m.Data(), before);
    EXPECT_EQ(m.DataSize(), 116);
}

TEST(QMMSGConstruction, ViewOverReceivedRecordRefusesAppends) {
    // The header is a 16-bit sender, a 16-bit message number and a 32-bit data size, low byte
    // first. The four data bytes after it hold 42.
    std::uint8_t wire[8 + 4] = {5, 0, 9, 0, 4, 0, 0, 0, 0x2A, 0, 0, 0};
    CQMMSG view(reinterpret_cast<const QMT_HEADER*>(wire));
    EXPECT_EQ(view.SenderID(), 5);
    EXPECT_EQ(view.MessageID(), 9);
    EXPECT_EQ(view.X_GetInt(), 42);
    EXPECT_EQ(view.PutInt(1), 0);
    EXPECT_EQ(view.DataSize(), 4);

    std::uint8_t huge[8] = {1, 0, 2, 0, 0x21, 0xA1, 0x07, 0};  // 500001 bytes announced
    CQMMSG refused(reinterpret_cast<const QMT_HEADER*>(huge));
    EXPECT_EQ(refused.MessageID(), -1);
    EXPECT_EQ(refused.DataSize(), 0);
    // The size field is signed, so four 0xFF bytes announce -1, which is refused like a size above
    // the limit.
    std::uint8_t negative[8] = {1, 0, 2, 0, 0xFF, 0xFF, 0xFF, 0xFF};
    EXPECT_EQ(CQMMSG(reinterpret_cast<const QMT_HEADER*>(negative)).DataSize(), 0);

    CQMMSG::SetMaxDataSize(CQMMSG::kPanelMaxDataSize);
    // Only the header exists behind this pointer, so the check stops at the message number.
    // Reading data here would run past the array.
    EXPECT_EQ(CQMMSG(reinterpret_cast<const QMT_HEADER*>(huge)).MessageID(), 2);
    // Without this reset, later tests in the same process would run with the raised limit.
    CQMMSG::SetMaxDataSize(CQMMSG::kDefaultMaxDataSize);
}

TEST(QMMSGConstruction, CopiesAndEquality) {
    CQMMSG m(1, 50);
    m.PutString(CQMString("x"));
    // CreateCopy returns a new message that the caller must delete, hence the unique_ptr.
    std::unique_ptr<CQMMSG> copy(m.CreateCopy());
    EXPECT_TRUE(copy->IsEqual(m));
    EXPECT_TRUE(copy->Owned());
    EXPECT_NE(copy->Data(), m.Data());
    copy->SetSenderID(99);
    EXPECT_TRUE(copy->IsEqual(m));  // the sender is not compared
    EXPECT_EQ(copy->Header()->nSenderID, 99);
    copy->PutBYTE(1);
    EXPECT_FALSE(copy->IsEqual(m));
    CQMMSG empty(1);
    EXPECT_EQ(empty.MessageID(), -1);
    EXPECT_EQ(empty.Header()->nDataSize, 0);
}

TEST(QMLogMSG, TimeAndTypeLeadTheData) {
    // Must exist before the log message is built, because the time stamped into its data is
    // expected to be in 2012.
    platform::FakeClock clock;
    CQMLogMSG log(64);
    // The time takes 16 bytes and the type 4. The string adds a 4-byte code and 4 characters,
    // which gives the 28 checked further down.
    EXPECT_EQ(log.DataSize(), 20);
    EXPECT_EQ(log.TypeInfo(), 64);
    log.PutString(CQMString("text"));
    log.ResetRead();
    CQMTime t;
    ASSERT_TRUE(log.GetTime(t));
    EXPECT_EQ(t.Year(), 2012);
    EXPECT_EQ(log.X_GetInt(), 64);

    // The position is 20 here, after the time and type. SetTime overwrites the first 16 bytes in
    // place and, unlike a put, neither moves the position nor cuts the data.
    int position = log.Position();
    log.SetTime(Thursday20120329());
    EXPECT_EQ(log.Position(), position);
    EXPECT_EQ(log.DataSize(), 28);
    // Milliseconds are the eighth 16-bit field, at offset 14, and 250 fits in its low byte.
    EXPECT_EQ(log.Data()[14], 250);  // the milliseconds field of the new time

    QMT_LOGENTRY entry;
    entry.nID = 3;
    // The 40 bytes include the 20 of time and type, so a message built from an entry starts at
    // position 20 with 20 bytes left for the rest.
    entry.nDataSize = 40;
    entry.time = Thursday20120329().GetSystemTime();
    entry.nType = 1;
    CQMLogMSG stored(entry);
    EXPECT_EQ(stored.SenderID(), 3);
    EXPECT_EQ(stored.MessageID(), 3);
    EXPECT_EQ(stored.DataSize(), 40);
    EXPECT_EQ(stored.Position(), 20);
    EXPECT_EQ(stored.TypeInfo(), 1);
    std::int32_t type;
    std::memcpy(&type, stored.Data() + 16, 4);
    EXPECT_EQ(type, 1);
}

}  // namespace
