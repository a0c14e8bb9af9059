/*
 * Checks the artist, genre and album lists against the fixture's library: which request a list
 * sends, how many rows the reply makes, and which commands reach the page. A list is made with
 * command ids for its parent, sends a request, and is then pumped until the reply has arrived. The
 * values seen by the library and the commands collected by the page are compared with the expected
 * ones. Further tests cover empty and short replies and the buttons on a row.
 */
#include "brevant/pages/media/library/albumlist.h"
#include "brevant/pages/media/library/artistlist.h"
#include "brevant/pages/media/library/genrelist.h"
#include "brevant/pages/media/kit/tests/libraryfixture.h"

namespace librarytest {
namespace {

// Command ids the lists get from their maker. The genre list takes them as tap, play, done, while
// the others take tap, done and a third id.
constexpr int kTap = 900;
constexpr int kDone = 901;
constexpr int kPlay = 905;
constexpr int kNoQueue = 0x100000;
constexpr int kNoPlay = 0x1000000;

class LibraryListsTest : public LibraryTest {
protected:
    // Hands the same list back after the wait. A timeout marks the test as failed but does not
    // stop it.
    template <class List>
    List* Complete(List* list) {
        EXPECT_TRUE(PumpUntil([list] { return list->IsComplete() != 0; }));
        return list;
    }
    // Needs at least one list request to have been made, since back() on an empty vector is
    // undefined.
    std::vector<std::int32_t> LastListRequest() { return library.ListRequests().back(); }
    int Count(int command) const { return static_cast<int>(std::count(page->commands.begin(), page->commands.end(), command)); }
};

TEST_F(LibraryListsTest, EachListSendsItsRequestAndMakesItsRows) {
    auto* artists = Place(new CArtistList(page, {0, 0, 400, 480}, zone.get(), kTap, kDone, 902, 0));
    artists->RequestAll();
    Complete(artists);
    // The first value names the request: 1 for artists, 13 for genres, 2 for albums, 4 for an
    // artist's albums and 14 for a genre's. The second is the id filtered by, or 0.
    EXPECT_EQ(LastListRequest(), (std::vector<std::int32_t>{1, 0, 0, kSource}));
    EXPECT_EQ(artists->GetSelectedIndex(), 0);

    auto* genres = Place(new CGenreList(page, {0, 0, 400, 480}, zone.get(), kTap, kPlay, kDone, 0));
    genres->RequestAll();
    Complete(genres);
    EXPECT_EQ(LastListRequest(), (std::vector<std::int32_t>{13, 0, 0, kSource}));
    EXPECT_EQ(genres->GetCount(), 4);
    EXPECT_EQ(genres->GetSelectedIndex(), 0);

    auto* albums = Place(new CAlbumList(page, {0, 0, 400, 480}, zone.get(), kTap, kDone, 902, 0, 0));
    albums->RequestAll();
    Complete(albums);
    EXPECT_EQ(LastListRequest(), (std::vector<std::int32_t>{2, 0, 0, kSource}));
    EXPECT_EQ(albums->GetCount(), 6);
    // Unlike the other two lists, this one starts with no row selected.
    EXPECT_EQ(albums->GetSelectedIndex(), -1);

    // The filtered requests take a new sink id first: the old request's answer is dropped.
    const std::int16_t before = albums->ID();
    albums->RequestByArtist(1);
    EXPECT_NE(albums->ID(), before);
    // The count belongs to the condition: being complete could still stem from the earlier reply
    // with six rows.
    ASSERT_TRUE(PumpUntil([&] { return albums->IsComplete() && albums->GetCount() == 2; }));
    EXPECT_EQ(LastListRequest(), (std::vector<std::int32_t>{4, 1, 0, kSource}));
    // Waiting for the last row makes its request the latest one, which the next check relies on.
    ASSERT_TRUE(PumpUntil([&] { return Row(albums, 1)->IsLoaded() != 0; }));
    // Rows repeat the list's filter, so row 1 is asked for within artist 1's albums and not within
    // all albums.
    EXPECT_EQ(library.RowRequestValues().back(), (std::vector<std::int32_t>{4, 1, 0, 1, kSource}));
    EXPECT_EQ(ColumnText(Row(albums, 0), 0), u"Album b");

    const std::int16_t byArtist = albums->ID();
    albums->RequestByGenre(0);
    EXPECT_NE(albums->ID(), byArtist);
    ASSERT_TRUE(PumpUntil([&] { return albums->IsComplete() && albums->GetCount() == 3; }));
    EXPECT_EQ(LastListRequest(), (std::vector<std::int32_t>{14, 0, 0, kSource}));

    // A refresh asks the same again.
    albums->Refresh();
    ASSERT_TRUE(PumpUntil([&] { return albums->IsComplete() != 0; }));
    EXPECT_EQ(LastListRequest(), (std::vector<std::int32_t>{14, 0, 0, kSource}));
}

TEST_F(LibraryListsTest, TheAlbumListTellsItsParentWhenAReplyMakesNoRows) {
    auto* albums = Place(new CAlbumList(page, {0, 0, 400, 480}, zone.get(), kTap, kDone, 902, 0, 0));
    albums->RequestByArtist(39);  // nobody's albums
    // Waits for the reply itself, because no rows will appear that could be counted.
    ASSERT_TRUE(PumpUntil([&] { return albums->ReplyReceived() != 0; }));
    EXPECT_EQ(albums->GetCount(), 0);
    EXPECT_EQ(Count(kDone), 1);
    // The answer must be queued before the request is sent. It holds letter counts that add up to
    // no rows, the second way to an empty list.
    library.AnswerNextList({musiclibrary::Server::LetterCounts(0, {})});
    albums->RequestAll();
    // The page's commands pile up over the test, so the second notice brings the count to 2.
    ASSERT_TRUE(PumpUntil([&] { return Count(kDone) == 2; }));
    EXPECT_EQ(albums->GetCount(), 0);
}

TEST_F(LibraryListsTest, RowButtonsFollowTheButtonModeAndTheSourcesCapabilities) {
    // Makes a new list for every call, so calls after SourceFlags see the new flags.
    const auto albums = [&](int mode) {
        return Shown<CAlbumList>(page, CQMRect{0, 0, 400, 480}, zone.get(), kTap, kDone, 902, mode, 0).Buttons();
    };
    const auto artists = [&](int mode) {
        return Shown<CArtistList>(page, CQMRect{0, 0, 400, 480}, zone.get(), kTap, kDone, 902, mode).Buttons();
    };
    const auto genres = [&](int mode) {
        return Shown<CGenreList>(page, CQMRect{0, 0, 400, 480}, zone.get(), kTap, kPlay, kDone, mode).Buttons();
    };
    using Ids = std::vector<int>;
    EXPECT_EQ(albums(1), (Ids{1004}));
    EXPECT_EQ(albums(0), (Ids{1004, 1005, 1021}));
    EXPECT_EQ(albums(3), (Ids{1004, 1005}));
    EXPECT_EQ(artists(1), (Ids{1001}));
    EXPECT_EQ(artists(0), (Ids{1001, 1002, 1019, 1020}));
    EXPECT_EQ(genres(2), (Ids{kPlay}));
    EXPECT_EQ(genres(0), (Ids{}));
    // With both flags set, mode 0 loses 1004 for albums and 1001 and 1002 for artists, while mode
    // 1 keeps its single button 1004.
    SourceFlags(kNoQueue | kNoPlay);
    EXPECT_EQ(albums(0), (Ids{1005, 1021}));
    EXPECT_EQ(albums(1), (Ids{1004}));
    EXPECT_EQ(artists(0), (Ids{1019, 1020}));
}

TEST_F(LibraryListsTest, ARowButtonsCommandFlashesTheSelectedRowAndGoesOnToTheParent) {
    auto* albums = Place(new CAlbumList(page, {0, 0, 400, 480}, zone.get(), kTap, kDone, 902, 0, 0));
    albums->RequestAll();
    Complete(albums);
    // The flash goes to the selected row, so one has to be selected first.
    albums->SelectIndex(1, 0);
    albums->SendCommand(1005);
    EXPECT_EQ(Row(albums, 1)->state, 0xFF);
    EXPECT_EQ(Count(1005), 1);
    albums->SendCommand(4242);  // not a row button's: no flash
    EXPECT_EQ(Count(4242), 1);
    albums->SetTapFeedback(0);
    // Clears what the first flash left behind; otherwise the last check could not tell an old
    // flash from a new one.
    Row(albums, 1)->state = 0;
    albums->SendCommand(1005);
    EXPECT_EQ(Row(albums, 1)->state, 0);
}

TEST_F(LibraryListsTest, AShortReplyLeavesTheListIncompleteSoAReconnectionAsksAgain) {
    // Two bytes cannot hold even one 32-bit count. Only the next list request gets this answer,
    // and later ones are answered normally.
    library.AnswerNextList({qmtest::WireRecord{0, 4065, {7, 0}}});
    auto* genres = Place(new CGenreList(page, {0, 0, 400, 480}, zone.get(), kTap, kPlay, kDone, 0));
    genres->RequestAll();
    ASSERT_TRUE(PumpUntil([&] { return genres->ReplyReceived() != 0; }));
    EXPECT_EQ(genres->GetCount(), 0);
    EXPECT_FALSE(genres->IsComplete());
    // The main window zooms its connecting screen in while the link is down: time must pass.
    servertest::ClockTicker ticker(clock, 10);
    controller.DropNow();
    ASSERT_TRUE(PumpUntil([&] { return genres->IsComplete() != 0; }));
    EXPECT_EQ(genres->GetCount(), 4);
    // One request had the short answer and one followed the reconnection.
    EXPECT_EQ(library.ListRequests().size(), 2u);
}

}  // namespace
}  // namespace librarytest
