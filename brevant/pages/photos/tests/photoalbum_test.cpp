// The album tree as the controller describes the picture library, and what the tree holds.
#include "brevant/pages/photos/photoalbum.h"

#include <gtest/gtest.h>

#include "brevant/pages/photos/photoitem.h"
#include "common/qmmsg.h"
#include "tests/support/photorecords.h"

namespace {

using photolibrary::Album;
using photolibrary::Pictures;

// Four albums on three levels holding 2 + 3 + 0 + 4 = 9 pictures. Hills has none itself but
// contains Snow, so a reader that stops at an album without pictures would miss four.
Album Holiday() {
    Album root = Pictures(1, "", 2);
    root.albums.push_back(Pictures(2, "Beach", 3));
    root.albums.push_back(Pictures(3, "Hills", 0));
    root.albums[1].albums.push_back(Pictures(4, "Snow", 4));
    root.pictures = {"a.jpg", "b.jpg"};
    return root;
}

// The record's bytes with cut bytes taken off the end, read from the start.
struct TreeRecord {
    // The cut shortens the record's data size after the whole tree is written, so the loss is
    // always at its end.
    TreeRecord(const Album& album, bool withNames, int cut = 0) : record(0, 11016) {
        photolibrary::PutTree(record, album, withNames);
        record.SetDataSize(record.DataSize() - cut);
        record.ResetRead();
    }
    CQMMSG record;
};

TEST(PhotoAlbumTree, ReadsAlbumsPicturesAndNames) {
    // The same tree in both forms of the record; only the pictures' names may differ in what is
    // read.
    for (bool withNames : {false, true}) {
        TreeRecord tree(Holiday(), withNames);
        CPhotoAlbum root(nullptr);
        ASSERT_TRUE(root.ReadTree(&tree.record, withNames));
        EXPECT_EQ(root.GetAlbumID(), 1);
        EXPECT_EQ(root.GetItemCount(), 2);
        EXPECT_EQ(root.GetAlbumCount(), 2);
        EXPECT_EQ(root.GetTotalCount(), 9);
        EXPECT_EQ(root.GetAlbum(0)->GetName(), CQMString("Beach"));
        EXPECT_EQ(root.GetAlbum(1)->GetAlbum(0)->GetAlbumID(), 4);
        EXPECT_EQ(root.GetAlbum(1)->GetAlbum(0)->GetRoot(), &root);
        // An index outside the range, negative or equal to the count, gives null.
        EXPECT_EQ(root.GetAlbum(2), nullptr);
        EXPECT_EQ(root.GetItem(-1), nullptr);
        EXPECT_EQ(root.GetItem(2), nullptr);
        EXPECT_EQ(root.IndexOf(root.GetItem(1)), 1);
        EXPECT_EQ(root.GetItem(1)->GetIndex(), 1);
        EXPECT_EQ(root.GetItem(1)->GetName(), CQMString(withNames ? "b.jpg" : "")) << withNames;
        EXPECT_EQ(root.GetAlbum(0)->GetItem(2)->GetAlbum(), root.GetAlbum(0));
    }
}

TEST(PhotoAlbumTree, AnEmptyAlbumAndNegativeCountsReadAsNothing) {
    CQMMSG record(0, 11016);
    // Negative counts are taken as 0, and the read still succeeds.
    for (int value : {9, 0, -5, -1}) record.PutInt(value);  // id, empty name's length, pictures, albums
    record.ResetRead();
    CPhotoAlbum root(nullptr);
    EXPECT_TRUE(root.ReadTree(&record, 0));
    EXPECT_EQ(root.GetAlbumID(), 9);
    EXPECT_EQ(root.GetTotalCount(), 0);
    EXPECT_EQ(root.GetAlbumCount(), 0);
}

// The counts and the nesting come from outside: what the record cannot hold is refused, and
// what was read whole before is kept.
TEST(PhotoAlbumTree, CountsBeyondTheRecordAndDeepNestingAreRefused) {
    {
        // Four bytes are one integer, the last of the record. All the pictures were read before
        // it, so the total is still 9 although the read fails.
        TreeRecord tree(Holiday(), false, 4);  // the innermost album's sub-album count is missing
        CPhotoAlbum root(nullptr);
        EXPECT_FALSE(root.ReadTree(&tree.record, 0));
        EXPECT_EQ(root.GetTotalCount(), 9);
    }
    {
        CQMMSG record(0, 11016);
        // The integers are id, name length, pictures and sub-albums. The huge picture count must
        // fail without creating a single item.
        for (int value : {1, 0, 100000000, 0}) record.PutInt(value);
        record.ResetRead();
        CPhotoAlbum root(nullptr);
        EXPECT_FALSE(root.ReadTree(&record, 0));
        EXPECT_EQ(root.GetItemCount(), 0);
    }
    {
        CQMMSG record(0, 11016);
        for (int value : {1, 0, 3, 0, 0}) record.PutInt(value);  // three names, room for one
        record.ResetRead();
        CPhotoAlbum root(nullptr);
        EXPECT_FALSE(root.ReadTree(&record, 1));
        // Nothing is kept of a list of names that the record cannot hold in full.
        EXPECT_EQ(root.GetItemCount(), 0);
    }
    {
        CQMMSG record(0, 11016);
        // The same for the sub-album count, with no album data behind it.
        for (int value : {1, 0, 0, 1000000}) record.PutInt(value);
        record.ResetRead();
        CPhotoAlbum root(nullptr);
        EXPECT_FALSE(root.ReadTree(&record, 0));
        EXPECT_EQ(root.GetAlbumCount(), 0);
    }
    {
        Album deep = Pictures(0, "", 1);
        Album* level = &deep;
        // Makes a chain of 40 levels, the root included, each with one picture.
        for (int i = 1; i < 40; ++i) {
            level->albums.push_back(Pictures(i, "", 1));
            // The pointer stays valid because each vector receives just one element and so never
            // reallocates.
            level = &level->albums.back();
        }
        TreeRecord tree(deep, false);
        CPhotoAlbum root(nullptr);
        EXPECT_FALSE(root.ReadTree(&tree.record, 0));
        // With one picture to a level, the total counts the levels read: those within the limit
        // are kept although the read fails.
        EXPECT_EQ(root.GetTotalCount(), CPhotoAlbum::kMaxDepth);
    }
}

}  // namespace
