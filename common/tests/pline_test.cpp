/*
 * Checks how CPLineSet and CPLine store points and carry them through CQMMSG records. AddLine
 * hands out a line to add points to, Write appends the set to a record, and Read replaces a set's
 * lines from one after ResetRead. Bad indexes and counts must give an empty answer plus a debug
 * line, which platform::DebugCapture collects.
 */
#include "common/pline.h"

#include <gtest/gtest.h>

#include <vector>

#include "common/qmmsg.h"
#include "platform/debugoutput.h"

namespace {

// A null Data() becomes an empty vector before any pointer arithmetic is done on it.
std::vector<std::uint8_t> Bytes(CQMMSG& record) {
    return record.Data() ? std::vector<std::uint8_t>(record.Data(), record.Data() + record.DataSize())
                         : std::vector<std::uint8_t>{};
}

TEST(PLineSet, WritesTheWireLayoutAndReadsItBack) {
    CPLineSet set;
    set.AddLine();  // a line without points
    CPLine* stroke = set.AddLine();
    stroke->AddPoint(1, -2);
    stroke->AddPoint(0x1234, 0x7FFF);
    CQMMSG record(0, 17004);
    set.Write(record);
    // The record holds a 32-bit line count, then for each line a 32-bit point count and 16-bit x,
    // y pairs, low byte first. The empty line is its count 0 alone; in the other, -2 is FE FF and
    // 0x1234 is 34 12.
    EXPECT_EQ(Bytes(record), (std::vector<std::uint8_t>{2, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0xFE, 0xFF,
                                                        0x34, 0x12, 0xFF, 0x7F}));

    CPLineSet copy;
    copy.AddLine()->AddPoint(9, 9);  // replaced by the read
    record.ResetRead();
    ASSERT_TRUE(copy.Read(record));
    ASSERT_EQ(copy.GetCount(), 2);
    EXPECT_EQ(copy.GetLine(0)->GetCount(), 0);
    ASSERT_EQ(copy.GetLine(1)->GetCount(), 2);
    EXPECT_EQ(copy.GetLine(1)->GetX(1), 0x1234);
    EXPECT_EQ(copy.GetLine(1)->GetY(0), -2);
    CQMMSG again(0, 17004);
    copy.Write(again);
    EXPECT_EQ(Bytes(again), Bytes(record));

    // An empty set still writes its count, and reading that must clear the two lines copy holds.
    CPLineSet empty;
    CQMMSG none(0, 17004);
    empty.Write(none);
    EXPECT_EQ(Bytes(none), (std::vector<std::uint8_t>{0, 0, 0, 0}));
    none.ResetRead();
    ASSERT_TRUE(copy.Read(none));
    EXPECT_EQ(copy.GetCount(), 0);
}

TEST(PLine, GrowsInBlocksOf64Points) {
    CPLine line;
    EXPECT_EQ(line.GetCapacity(), 0);
    // 129 points cross two block ends: the 65th raises the capacity from 64 to 128, and the 129th
    // from 128 to 192.
    for (int i = 0; i < 129; ++i) {
        ASSERT_TRUE(line.AddPoint(static_cast<std::int16_t>(i), static_cast<std::int16_t>(-i)));
        if (i == 0 || i == 63) {
            EXPECT_EQ(line.GetCapacity(), 64) << i;
        }
        if (i == 64 || i == 127) {
            EXPECT_EQ(line.GetCapacity(), 128) << i;
        }
    }
    EXPECT_EQ(line.GetCapacity(), 192);
    EXPECT_EQ(line.GetX(100), 100);
    EXPECT_EQ(line.GetY(128), -128);
}

TEST(PLine, IndexesOutsideTheRangeAreReportedAndAnswerNothing) {
    CPLineSet set;
    CPLine* line = set.AddLine();
    line->AddPoint(5, 6);
    struct Case {
        int (*call)(CPLineSet&);
        const char16_t* report;
    };
    for (const Case& c : {Case{[](CPLineSet& s) { return int{s.GetLine(0)->GetX(-1)}; }, u"A: pline(line 278)"},
                          Case{[](CPLineSet& s) { return int{s.GetLine(0)->GetX(1)}; }, u"A: pline(line 278)"},
                          Case{[](CPLineSet& s) { return int{s.GetLine(0)->GetY(1)}; }, u"A: pline(line 293)"},
                          Case{[](CPLineSet& s) { return s.GetLine(1) ? 1 : 0; }, u"A: pline(line 124)"},
                          Case{[](CPLineSet& s) { return s.GetLine(-1) ? 1 : 0; }, u"A: pline(line 124)"}}) {
        // A new capture for each case, so a report from an earlier one cannot satisfy the check.
        platform::DebugCapture capture;
        EXPECT_EQ(c.call(set), 0);
        EXPECT_TRUE(capture.Contains(c.report));
    }
}

// A point count the record cannot hold is refused before anything is allocated; the lines
// read whole stay and nothing more of the set is read.
TEST(PLine, ACountBeyondTheRecordOrSixteenBitsIsRefused) {
    // Behind the bad count lie 12 bytes, room for three points of 4 bytes, so 4 is just one too
    // many. 65536 does not fit in sixteen bits, and 0x7FFFFFFF times 4 would overflow a 32-bit
    // size.
    for (std::int32_t count : {65536, 4, -1, 0x7FFFFFFF}) {
        CQMMSG record(0, 17003);
        record.PutInt(3);
        record.PutInt(1);
        record.PutShort(7);
        record.PutShort(8);
        record.PutInt(count);
        record.PutShort(1);
        record.PutShort(2);
        record.PutInt(1);  // a third line that is never read
        record.PutShort(3);
        record.PutShort(4);
        record.ResetRead();
        CPLineSet set;
        platform::DebugCapture capture;
        EXPECT_FALSE(set.Read(record)) << count;
        EXPECT_TRUE(capture.Contains(u"A: pline(line 331)")) << count;
        ASSERT_EQ(set.GetCount(), 1) << count;
        EXPECT_EQ(set.GetLine(0)->GetY(0), 8);
    }
    CQMMSG big(0, 17003);
    big.PutInt(1);
    big.PutInt(65535);
    // One 32-bit value fills the four bytes of a point, so 65535 of them match the count exactly.
    for (int i = 0; i < 65535; ++i) big.PutInt(i);
    big.ResetRead();
    CPLineSet set;
    ASSERT_TRUE(set.Read(big));
    EXPECT_EQ(set.GetLine(0)->GetCount(), 65535);
    EXPECT_FALSE(set.GetLine(0)->AddPoint(0, 0));  // a count cannot say more
}

}  // namespace
