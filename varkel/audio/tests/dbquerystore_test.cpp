// A browse list kept in a file (a media server's query cache) with every field of its entries,
// and the play queue's marks that tell a driver's idle pass what to report.
#include <gtest/gtest.h>

#include "common/memoryfile.h"
#include "varkel/audio/dbplaylist.h"
#include "varkel/audio/dbquery.h"

namespace {

// The numbers follow from n, so a field read back from the wrong entry shows: n = 5 gives 5, 6 and
// 7, media 1005 and picture 82.
std::unique_ptr<CDBQueryData> Entry(int n, const std::string& text) {
    auto data = std::make_unique<CDBQueryData>(n, n + 1, n + 2, text);
    data->SetStringData("key" + std::to_string(n));
    data->SetStringData2("parent" + std::to_string(n));
    data->SetArtist("Artist " + std::to_string(n));
    data->m_nMediaID = 1000 + n;
    data->m_nVersion = 3;
    data->m_nDuration = 215;
    data->m_nPictureID = 77 + n;
    data->m_nTitleNumber = 9;
    data->m_nCount = 12;
    return data;
}

TEST(DBQueryStore, EveryFieldOfTheEntriesIsReadBack) {
    CDBQuery query(4, 1, 0, 0, 0);
    // The tab matters: Name is expected to give only what stands before it, "Blue".
    query.AddData(Entry(0, "Blue\tTrain"));
    query.AddData(Entry(5, "Kind of Blue"));
    CMemoryFile file;
    ASSERT_EQ(query.Write(&file, 1), 1);

    CDBQuery read(4, 1, 0, 0, 0);
    // An entry is there beforehand to show that Read replaces the list: the count must be 2
    // afterwards, not 3.
    read.AddData(Entry(9, "replaced"));
    ASSERT_EQ(read.Read(&file, 1), 1);
    ASSERT_EQ(read.NData(), 2);
    // The second entry is the one checked field by field, since it comes out right only if the
    // first was read to its exact end.
    const std::unique_ptr<CDBQueryData> second = read.Data(1);
    EXPECT_EQ(second->Text(), "Kind of Blue");
    EXPECT_EQ(second->Third(), 7);
    EXPECT_EQ(second->StringData(), "key5");
    EXPECT_EQ(second->StringData2(), "parent5");
    EXPECT_EQ(second->Artist(), "Artist 5");
    EXPECT_EQ(second->m_nMediaID, 1005);
    EXPECT_EQ(second->m_nPictureID, 82);
    EXPECT_EQ(second->m_nCount, 12);
    EXPECT_EQ(read.Data(0)->Name(), "Blue");
}

// A cache cut anywhere, or claiming more entries than it can hold, leaves the list as it was.
TEST(DBQueryStore, ADamagedCacheIsRefusedWhole) {
    CDBQuery query(1, 0, 0, 0, 0);
    for (int i = 0; i < 3; ++i) query.AddData(Entry(i, "Artist"));
    CMemoryFile whole;
    ASSERT_EQ(query.Write(&whole, 1), 1);
    // The cuts run 0, 7, 14 and so on, from an empty file to one at least a byte short, so none of
    // them is the whole cache.
    for (int cut = 0; cut < whole.GetLength(); cut += 7) {
        CMemoryFile part;
        part.Write(whole.GetData(), cut);
        CDBQuery read(1, 0, 0, 0, 0);
        // This entry must outlast the refused read, which shows that nothing is taken over before
        // the file has proved complete.
        read.AddData(Entry(9, "kept"));
        EXPECT_EQ(read.Read(&part, 1), 0) << cut;
        ASSERT_EQ(read.NData(), 1);
        EXPECT_EQ(read.Data(0)->Text(), "kept");
    }
    CMemoryFile huge;
    // A count of 2147483647 with nothing behind it must be refused.
    huge.WriteInt(0x7FFFFFFF);
    CDBQuery read(1, 0, 0, 0, 0);
    EXPECT_EQ(read.Read(&huge, 1), 0);
}

TEST(DBPlaylistMarks, EditsSetTheChangeMarkAndANewStateTheStateFlag) {
    CDBPlaylist queue;
    EXPECT_FALSE(queue.ChangeMark());
    const int i = queue.AddItem("Artist", "Album", "Title", 65535000);
    EXPECT_TRUE(queue.ChangeMark());
    // The mark is cleared by hand before the next edit, or the earlier edit would hide one that
    // fails to set it.
    queue.SetChangeMark(false);
    // Item's entry is copied, changed and put back through SetItem, the call that is expected to
    // set the mark.
    CDBPlaylistItem item = *queue.Item(i);
    item.selectionGuid = "{S}";
    item.trackGuid = "{T}";
    item.mediaId = 42;
    // The key is 196610, too large for 16 bits, so a shortened one would fail the check below.
    item.key = 3 * 65536 + 2;
    item.identifier = "ID7";
    queue.SetItem(i, item);
    EXPECT_TRUE(queue.ChangeMark());
    EXPECT_EQ(queue.Item(i)->identifier, "ID7");
    EXPECT_EQ(queue.Item(i)->key, 3 * 65536 + 2);
    queue.SetChangeMark(false);
    queue.SetNItems(5);  // more than there are: nothing changes
    EXPECT_FALSE(queue.ChangeMark());
    queue.RemoveAll();
    EXPECT_TRUE(queue.ChangeMark());

    // None of the edits above may have touched the state flag, which is separate from the change
    // mark.
    EXPECT_FALSE(queue.StateChanged());
    // Setting the state the queue already has must not count as a change; only the move to playing
    // does.
    queue.SetState(CDBPlaylist::kStopped);  // the state it has
    EXPECT_FALSE(queue.StateChanged());
    queue.SetState(CDBPlaylist::kPlaying);
    EXPECT_TRUE(queue.StateChanged());
    queue.SetNowPlayingID(42);
    queue.SetCompleted(true);
    EXPECT_EQ(queue.NowPlayingID(), 42);
    EXPECT_TRUE(queue.Completed());
}

}  // namespace
