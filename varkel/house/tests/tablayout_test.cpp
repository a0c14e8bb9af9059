// A screen's ordered tab ids, in the configuration tool's record and in saved data.
#include <gtest/gtest.h>

#include "common/qmfile.h"
#include "common/qmmsg.h"
#include "tests/support/temproot.h"
#include "varkel/house/tablayout.h"

namespace {

// Round trips the ids 12, 3, 7, which are out of numeric order so that any sorting would show.
TEST(TabLayout, TheRecordAndTheSavedFormKeepTheOrderAndABadCountChangesNothing) {
    CTabLayout tabs({12, 3, 7});
    EXPECT_EQ(tabs.IndexOf(7), 2);
    EXPECT_EQ(tabs.TabID(3), -1);
    CQMMSG msg(0, 1);
    tabs.LoadCurrentTabID(&msg);
    // Goes back to the start of the record, so that what was just written can be read.
    msg.ResetRead();
    CTabLayout read;
    ASSERT_TRUE(read.SaveCurrentTabID(&msg));
    EXPECT_EQ(read.IDs(), (std::vector<int>{12, 3, 7}));
    EXPECT_EQ(read.RemoveIf([](int id) { return id < 10; }), 2);
    EXPECT_EQ(read.IDs(), std::vector<int>{12});

    // With one id after the count, -1 is negative, and 5 and 100000 promise more ids than follow;
    // the list must stay at 12 each time.
    for (int count : {-1, 5, 100000}) {
        CQMMSG bad(0, 1);
        bad.PutInt(count);
        bad.PutInt(1);
        bad.ResetRead();
        EXPECT_FALSE(read.SaveCurrentTabID(&bad)) << count;
        EXPECT_EQ(read.IDs(), std::vector<int>{12}) << count;
    }

    qmtest::TempRoot root;
    root.WriteFile("TABS.DAT", "");
    {
        CQMFile file(CQMString("C:\\TABS.DAT"));
        ASSERT_TRUE(file.Open(CQMFile::kWrite));
        ASSERT_TRUE(tabs.Write(&file));
        // Stands where the count of a second layout would be: the first Read stops after its three
        // ids, and the second meets -3 and fails.
        ASSERT_TRUE(file.WriteInt(-3));
    }
    CQMFile file(CQMString("C:\\TABS.DAT"));
    ASSERT_TRUE(file.Open(CQMFile::kRead));
    CTabLayout saved;
    ASSERT_TRUE(saved.Read(&file));
    EXPECT_EQ(saved.IDs(), tabs.IDs());
    EXPECT_FALSE(saved.Read(&file));
    EXPECT_EQ(saved.IDs(), tabs.IDs());
}

}  // namespace
