/*
 * Tests the track list and the playlist list on their own, with a plain page that records the
 * commands they send. A request method asks the library for a list, the reply creates rows with
 * placeholder text, and painting makes the rows ask for their contents. Completion is reported by
 * a command given to the constructor. The tests therefore wait for completion before reading
 * counts or selection, and paint before they expect a loaded row.
 */
#include "brevant/pages/media/kit/playlistlist.h"
#include "brevant/pages/media/library/tracklist.h"
#include "brevant/pages/media/kit/tests/libraryfixture.h"
#include "common/tests/serverfixture.h"

namespace librarytest {
namespace {

// Command ids handed to the lists under test. The page collects what it is sent, so Count can tell
// how often a list reported completion.
constexpr int kTap = 900;
constexpr int kDone = 901;
constexpr int kFurther = 902;
constexpr int kNoEditing = 0x8000000;
constexpr int kNoQueue = 0x100000;

// Takes the string by value, so the character pointer stays valid until the copy has been made.
std::u16string Wide(CQMString text) {
    const char16_t* chars = text;
    return std::u16string(chars, static_cast<std::size_t>(text.GetLength()));
}

class TrackListsTest : public LibraryTest {
protected:
    // Counts from the start of the test and is not reset, so the expected numbers add up from one
    // request to the next.
    int Count(int command) const {
        return static_cast<int>(std::count(page->commands.begin(), page->commands.end(), command));
    }
    CTrackList* Tracks(int buttonMode = 0) {
        return Place(new CTrackList(page, {0, 0, 400, 480}, zone.get(), kTap, kDone, kFurther, buttonMode));
    }
    CPlaylistList* Playlists(int further = kFurther) {
        return Place(new CPlaylistList(page, {0, 0, 400, 480}, zone.get(), kTap, kDone, further));
    }
};

TEST_F(TrackListsTest, EachModeSendsItsRequestWithANewSinkAndBuildsItsRows) {
    auto* tracks = Tracks();
    // In each case the row request repeats the list request with the row index, 0, put in before
    // the source. Only the request for all tracks has a placeholder with a letter: its reply gives
    // counts per letter, so a row's initial is known before the row itself.
    struct Case {
        std::function<void()> request;
        std::vector<std::int32_t> sent;
        int rows;
        std::vector<std::int32_t> rowRequest;  // the first row's 4066
        std::u16string placeholder;
    };
    const std::vector<Case> cases = {
        {[&] { tracks->RequestByAlbum(101, 201); }, {5, 101, 201, kSource}, 2, {5, 101, 201, 0, kSource}, u"Searching..."},
        {[&] { tracks->RequestByArtist(1); }, {3, 1, 0, kSource}, 4, {3, 1, 0, 0, kSource}, u"Searching..."},
        {[&] { tracks->RequestByPlaylist(0); }, {7, 0, 0, kSource}, 2, {7, 0, 0, 0, kSource}, u"Searching..."},
        {[&] { tracks->RequestAll(); }, {0, 0, 0, kSource}, 12, {0, 0, 0, 0, kSource}, u"T..."},
        {[&] { tracks->RequestByAlbumKey(203); }, {12, 203, 0, kSource}, 2, {12, 203, 0, 0, kSource}, u"Searching..."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sent[0]);
        // The sink's id must change with each request, since it is what separates a late answer
        // from the current one.
        const std::int16_t before = tracks->ID();
        const int rowRequests = library.RowRequests();
        c.request();
        EXPECT_NE(tracks->ID(), before);
        ASSERT_TRUE(Complete(tracks));
        EXPECT_EQ(library.ListRequests().back(), c.sent);
        EXPECT_EQ(tracks->GetCount(), c.rows);
        EXPECT_EQ(Wide(Row(tracks, 0)->GetText()), c.placeholder);
        PaintAll();
        ASSERT_TRUE(PumpUntil([&] { return Row(tracks, 0)->IsLoaded() != 0; }));
        // Answers to the earlier mode's rows may still be on their way: look past them.
        const auto sent = library.RowRequestValues();
        EXPECT_NE(std::find(sent.begin() + rowRequests, sent.end(), c.rowRequest), sent.end());
    }
    // A refresh repeats the last view.
    tracks->Refresh();
    ASSERT_TRUE(Complete(tracks));
    EXPECT_EQ(library.ListRequests().back(), (std::vector<std::int32_t>{12, 203, 0, kSource}));
}

TEST_F(TrackListsTest, AnAnswerToAnEarlierRequestIsIgnored) {
    auto* tracks = Tracks();
    library.SetListAnswers(false);
    tracks->RequestByArtist(1);
    const std::int16_t old = tracks->ID();
    tracks->RequestByAlbum(101, 201);
    library.SetListAnswers(true);
    // The late answer claims 30 rows for the old id. Had it been accepted, the count at the end
    // would not be the album's 2.
    controller.SendNow(qmtest::Frame({musiclibrary::Server::Count(old, 30)}));
    tracks->Refresh();
    ASSERT_TRUE(Complete(tracks));
    EXPECT_EQ(tracks->GetCount(), 2);
}

TEST_F(TrackListsTest, APlaylistsTracksComeBackAtTheSameScrollPosition) {
    auto* tracks = Tracks();
    tracks->RequestByPlaylist(1);
    ASSERT_TRUE(Complete(tracks));
    ASSERT_EQ(tracks->GetCount(), 40);
    PaintAll();
    tracks->SetScrollPos(300);
    ASSERT_EQ(tracks->GetScrollPos(), 300);
    tracks->RequestByPlaylist(1);
    // The position drops to 0 while the list is empty and returns only on completion, when there
    // are rows to scroll again.
    EXPECT_EQ(tracks->GetScrollPos(), 0);
    ASSERT_TRUE(Complete(tracks));
    EXPECT_EQ(tracks->GetScrollPos(), 300);
    ASSERT_NE(tracks->GetScrollBar(), nullptr);
    // A playlist too short to scroll has no position to go back to.
    tracks->RequestByPlaylist(0);
    ASSERT_TRUE(Complete(tracks));
    EXPECT_EQ(tracks->GetScrollBar(), nullptr);
    EXPECT_NE(tracks->GetScrollPos(), 300);
}

TEST_F(TrackListsTest, RowButtonsFollowTheButtonModeAndTheSourcesCapabilities) {
    // Builds a fresh list for each query, so that the buttons reflect the source flags in force at
    // that moment.
    const auto tracks = [&](int mode) {
        return Shown<CTrackList>(page, CQMRect{0, 0, 400, 480}, zone.get(), kTap, kDone, kFurther, mode).Buttons();
    };
    const auto playlists = [&](int further) {
        return Shown<CPlaylistList>(page, CQMRect{0, 0, 400, 480}, zone.get(), kTap, kDone, further).Buttons();
    };
    using Ids = std::vector<int>;
    EXPECT_EQ(tracks(0), (Ids{1007, 1008}));
    EXPECT_EQ(tracks(1), (Ids{1007}));
    EXPECT_EQ(tracks(2), (Ids{1014, 1016, 1015}));
    EXPECT_EQ(playlists(kFurther), (Ids{1009, 1010}));
    EXPECT_EQ(playlists(0x7FFF), (Ids{}));
    SourceFlags(kNoEditing | kNoQueue);
    EXPECT_EQ(tracks(2), (Ids{}));
    // Without queueing, mode 0 loses 1007, while mode 1 keeps the same button.
    EXPECT_EQ(tracks(0), (Ids{1008}));
    EXPECT_EQ(tracks(1), (Ids{1007}));
    EXPECT_EQ(playlists(kFurther), (Ids{1010}));
    // Playlist editing shows two columns on taller rows.
    Shown<CTrackList> plain(page, CQMRect{0, 0, 400, 480}, zone.get(), kTap, kDone, kFurther, 0);
    Shown<CTrackList> editing(page, CQMRect{0, 0, 400, 480}, zone.get(), kTap, kDone, kFurther, 2);
    EXPECT_EQ(editing.GetColumns(), 2);
    EXPECT_EQ(editing.GetItemHeightPlain(), plain.GetItemHeightPlain() + plain.GetFontSize());
}

TEST_F(TrackListsTest, ThePlaylistListSelectsThePreselectedRowElseItsFirst) {
    // With 0x7FFF as the further command nothing is selected by default. A preselection of 0 then
    // gives -1 while 1 gives row 1, so 0 counts as no preselection. Values outside the three rows,
    // such as 7, fall back to the default.
    struct Case {
        int further;
        int preselect;
        int selected;
    };
    for (const Case& c : {Case{kFurther, 2, 2}, Case{kFurther, 0, 0}, Case{0x7FFF, 0, -1}, Case{0x7FFF, 1, 1},
                          Case{kFurther, 7, 0}, Case{0x7FFF, 7, -1}, Case{kFurther, -1, 0}}) {
        SCOPED_TRACE(testing::Message() << c.further << " " << c.preselect);
        auto* list = Playlists(c.further);
        list->RequestAll();
        // Comes after RequestAll, which would otherwise clear it, as the end of this test shows.
        list->SetPreselect(c.preselect);
        ASSERT_TRUE(Complete(list));
        EXPECT_EQ(list->GetCount(), 3);
        EXPECT_EQ(list->GetSelectedIndex(), c.selected);
        page->RemoveChild(list);
        delete list;
    }
    // A request forgets an earlier preselection.
    auto* list = Playlists();
    list->SetPreselect(2);
    list->RequestAll();
    ASSERT_TRUE(Complete(list));
    EXPECT_EQ(list->GetSelectedIndex(), 0);
}

TEST_F(TrackListsTest, EmptyRepliesSendTheCompletionCommandAndMarkTheListLoaded) {
    auto* playlists = Playlists();
    // Queued before the request, because it replaces the library's answer to the next list
    // request.
    library.AnswerNextList({musiclibrary::Server::Count(0, 0)});
    playlists->RequestAll();
    ASSERT_TRUE(Complete(playlists));
    EXPECT_EQ(playlists->GetSelectedIndex(), -1);
    EXPECT_EQ(Count(kDone), 1);
    auto* tracks = Tracks();
    tracks->RequestByPlaylist(2);
    ASSERT_TRUE(Complete(tracks));
    EXPECT_EQ(tracks->GetCount(), 0);
    EXPECT_EQ(Count(kDone), 2);
    library.AnswerNextList({musiclibrary::Server::LetterCounts(0, {})});
    tracks->RequestAll();
    ASSERT_TRUE(Complete(tracks));
    EXPECT_EQ(Count(kDone), 3);
    // A short reply leaves the list empty and not loaded.
    library.AnswerNextList({qmtest::WireRecord{0, 4065, {1, 0}}});
    tracks->RequestByArtist(1);
    // Waits for the reply instead of completion, which a list with a malformed answer does not
    // reach.
    ASSERT_TRUE(PumpUntil([&] { return tracks->ReplyReceived() != 0; }));
    EXPECT_FALSE(tracks->IsComplete());
    EXPECT_EQ(tracks->GetCount(), 0);
}

TEST_F(TrackListsTest, WaitLoadedPumpsForTheListAndGivesUpAfterFiveSeconds) {
    auto* list = Playlists();
    list->RequestAll();
    EXPECT_TRUE(list->WaitLoaded());
    EXPECT_EQ(list->GetCount(), 3);

    library.SetListAnswers(false);
    list = Playlists();
    list->RequestAll();
    const std::uint32_t start = platform::TickCount();
    // Starts as true, so a false afterwards must come from WaitLoaded.
    bool loaded = true;
    // The clock has to advance while WaitLoaded blocks, or its five seconds would not pass. The
    // upper bound of 5300 leaves room for the coarse steps of 100.
    Animated([&] { loaded = list->WaitLoaded(); }, 100);
    EXPECT_FALSE(loaded);
    const std::uint32_t waited = platform::TickCount() - start;
    EXPECT_GE(waited, 5000u);
    EXPECT_LT(waited, 5300u);
}

}  // namespace
}  // namespace librarytest
