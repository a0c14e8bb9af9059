#include "brevant/core/timerangetable.h"

#include <gtest/gtest.h>

namespace {

// A time line one pixel per minute from midnight of 2012-03-29.
struct MinuteLine {
    int TimeToX(const CQMTime& time) const { return time.Hour() * 60 + time.Minute(); }
};

CQMTime At(int hour, int minute) {
    CQMTime time;
    time.SetRaw(2012, 3, 4, 29, hour, minute, 0, 0);
    return time;
}

class TimeRangeTableTest : public ::testing::Test {
protected:
    TimeRangeTableTest() : m_table(CQMString("Schedule"), 3) {
        m_table.SetEntry(At(6, 0), At(8, 0), 0);
        m_table.SetEntry(At(7, 0), At(9, 0), 1);  // overlaps the first
        m_table.SetEntry(At(12, 0), At(12, 30), 2);
    }

    CTimeRangeTable m_table;
    MinuteLine m_line;
    CQMTime m_start = At(1, 1);
    CQMTime m_end = At(1, 2);
};

TEST_F(TimeRangeTableTest, FirstEnclosingRangeWinsEndsIncluded) {
    struct Case {
        int x;
        CQMTime start;
        CQMTime end;
    };
    for (const Case& c : {Case{7 * 60 + 30, At(6, 0), At(8, 0)}, Case{8 * 60 + 30, At(7, 0), At(9, 0)},
                          Case{12 * 60 + 30, At(12, 0), At(12, 30)}, Case{6 * 60, At(6, 0), At(8, 0)}}) {
        ASSERT_EQ(m_table.FindRange(m_line, c.x, m_start, m_end), 1) << c.x;
        EXPECT_TRUE(m_start == c.start) << c.x;
        EXPECT_TRUE(m_end == c.end) << c.x;
    }
}

TEST_F(TimeRangeTableTest, MissLeavesTheOutputsAlone) {
    EXPECT_EQ(m_table.FindRange(m_line, 10 * 60, m_start, m_end), 0);
    EXPECT_TRUE(m_start == At(1, 1));
    EXPECT_TRUE(m_end == At(1, 2));
}

TEST_F(TimeRangeTableTest, EmptyOrImpossibleTablesFindNothing) {
    for (std::int32_t count : {0, -1, CTimeRangeTable::kMaxEntries + 1}) {
        CTimeRangeTable table(CQMString("Empty"), count);
        EXPECT_EQ(table.GetCount(), 0) << count;
        table.SetEntry(At(6, 0), At(8, 0), 0);  // refused: nothing to write into
        EXPECT_EQ(table.FindRange(m_line, 7 * 60, m_start, m_end), 0) << count;
    }
    m_table.SetEntry(At(0, 0), At(23, 59), 3);  // beyond the last entry: refused
    EXPECT_EQ(m_table.FindRange(m_line, 10 * 60, m_start, m_end), 0);
}

}  // namespace
