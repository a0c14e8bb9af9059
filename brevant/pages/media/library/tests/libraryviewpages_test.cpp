/*
 * Drives the real artists and albums pages with the command ids their rows send, and checks the
 * two kinds of traffic that result: list requests seen by the library server and play or add
 * queries seen by the controller. Selecting a row and sending a command either asks for a list,
 * changes the level or sends a query; header levels, visible lists and pixels confirm the rest.
 * Replies come through the message loop, so the tests wait for a list, and often for a single row,
 * before acting on it. Level changes also need the fake clock to move, because they slide and may
 * alter the header height.
 */
#include "brevant/pages/media/library/albumartitem.h"
#include "brevant/pages/media/library/albumartlist.h"
#include "brevant/pages/media/library/albumartrow.h"
#include "brevant/pages/media/library/albumlist.h"
#include "brevant/pages/media/library/albumspage.h"
#include "brevant/pages/media/kit/alphajumpwnd.h"
#include "brevant/pages/media/library/artistlist.h"
#include "brevant/pages/media/library/artistspage.h"
#include "brevant/pages/media/kit/drilllevelwnd.h"
#include "brevant/pages/media/kit/drillwnd.h"
#include "brevant/pages/media/library/mylibrarypage.h"
#include "brevant/pages/media/kit/tests/libraryfixture.h"
#include "brevant/pages/media/library/tracklist.h"
#include "brevant/ui/menulistwnd.h"
#include "common/tests/serverfixture.h"

namespace librarytest {
namespace {

constexpr int kZone = 3;
constexpr int kArtForAll = 0x20000000;
using Ints = std::vector<std::int32_t>;

class LibraryViewPagesTest : public LibraryTest {
protected:
    // Commands that change the level slide, which plays while the clock moves.
    void Command(CQMWindow* target, int id) {
        Animated([&] { target->SendCommand(id); });
    }
    // The header's Back: up one level.
    void Back(CLibraryPage* target) {
        Animated([&] { target->GetHeader()->SendCommand(CDrillWnd::kBackCommand); });
    }
    // The ints of the library queries the controller received, after the zone id.
    std::vector<Ints> Queries() {
        // Built afresh from everything received so far, so its size grows through a test and can
        // be compared before and after a step. Each entry starts with the zone id.
        std::vector<Ints> queries;
        for (const qmtest::WireRecord& record : controller.Received())
            if (record.messageId == 4318) queries.push_back(qmtest::Int32s(record));
        return queries;
    }
    // Looks at the latest query alone. Send one command and wait for it before sending the next,
    // or a later query hides the one expected; a query equal to the previous one would match at
    // once.
    bool QueryArrives(const Ints& query) {
        return PumpUntil([&] {
            const auto all = Queries();
            return !all.empty() && all.back() == query;
        });
    }
    // The deepest level in the header. On a stacked page the header is shared, so its levels
    // include the root of the outer page.
    CDrillLevelWnd* Top(CLibraryPage* target) {
        CDrillWnd* header = target->GetHeader();
        return header->GetLevel(header->GetLevelCount() - 1);
    }
    void SettleHeader(CLibraryPage* target) {
        // The ticker moves the fake clock while the loop runs; without it the height change would
        // never end. A failed ASSERT in a helper leaves just the helper, and the test goes on.
        servertest::ClockTicker ticker(clock, 10);
        ASSERT_TRUE(LoopUntil([target] { return !target->IsHeightChanging(); }));
    }
};

TEST_F(LibraryViewPagesTest, TheArtistsPageSelectsTheFirstArtistOnceAndAsksForItsAlbumsAtOnce) {
    auto* artists = Make<CArtistsPage>();
    // Two requests without any user action: the list of artists, then the albums of the first
    // artist, whose id 1 is the second number.
    ASSERT_TRUE(PumpUntil([&] { return library.ListRequests().size() == 2; }));
    EXPECT_EQ(library.ListRequests().front(), (Ints{1, 0, 0, kSource}));
    EXPECT_EQ(library.ListRequests().back(), (Ints{4, 1, 0, kSource}));
    EXPECT_EQ(artists->GetArtistList()->GetSelectedIndex(), 0);
    EXPECT_EQ(artists->GetArtistList()->GetIndexBar(), artists->GetJumpControl());
    EXPECT_EQ(Top(artists)->GetName(), CQMString("All Artists"));
    EXPECT_TRUE(artists->GetArtistList()->IsShown());
    EXPECT_TRUE(artists->GetJumpControl()->IsShown());
    EXPECT_FALSE(artists->GetTrackList()->IsShown());
    EXPECT_FALSE(artists->GetAlbumList()->IsShown());
    // The jump control's strip at the right, under the divider.
    const CQMRect list = artists->GetArtistList()->GetRectIn(artists, artists->GetArtistList());
    const CQMRect jump = artists->GetJumpControl()->GetRectIn(artists, artists->GetJumpControl());
    EXPECT_EQ(jump.x, 740);
    EXPECT_EQ(list.x + list.width, 740);
    EXPECT_EQ(jump.y, list.y - 1);

    // Once only: a later tap on another artist asks for its albums, a later completion does not select.
    artists->GetArtistList()->SelectIndex(2, 0);
    // Command 1000 asks for the albums of the selected artist without leaving the level: row 2 is
    // the artist with id 3.
    artists->SendCommand(1000);
    ASSERT_TRUE(PumpUntil([&] { return library.ListRequests().back() == Ints{4, 3, 0, kSource}; }));
    // Another completion must leave the user's choice alone, so the selection stays at row 2 and
    // does not jump to row 0.
    artists->SendCommand(2000);
    EXPECT_EQ(artists->GetArtistList()->GetSelectedIndex(), 2);
    // A refresh starts again.
    artists->Refresh(0);
    // The last request before the refresh was for artist 3, so seeing artist 1 here proves that
    // the automatic first selection ran again.
    ASSERT_TRUE(PumpUntil([&] { return library.ListRequests().back() == Ints{4, 1, 0, kSource}; }));
    EXPECT_EQ(artists->GetArtistList()->GetSelectedIndex(), 0);
}

TEST_F(LibraryViewPagesTest, TheArtistsPageDrillsDownLevelByLevelAndBackUp) {
    auto* artists = Make<CArtistsPage>();
    ASSERT_TRUE(PumpUntil([&] { return library.ListRequests().size() == 2; }));
    // The row's data must have arrived before the drill-down, which otherwise does nothing.
    ASSERT_TRUE(Loaded(artists->GetArtistList(), 1));
    artists->GetArtistList()->SelectIndex(1, 0);  // "ABBA", id 2
    Command(artists, 1019);
    EXPECT_EQ(artists->GetLevel(), CArtistsPage::kLevelArtistTracks);
    EXPECT_EQ(Top(artists)->GetName(), CQMString("Tracks by ABBA"));
    EXPECT_EQ(artists->GetHeader()->GetLevelCount(), 2);
    EXPECT_TRUE(artists->GetTrackList()->IsShown());
    EXPECT_FALSE(artists->GetArtistList()->IsShown());
    EXPECT_FALSE(artists->GetJumpControl()->IsShown());
    ASSERT_TRUE(PumpUntil([&] { return library.ListRequests().back() == Ints{3, 2, 0, kSource}; }));
    // An artist's tracks use two columns, the tracks of one album a single one; the same list
    // window serves both levels.
    EXPECT_EQ(artists->GetTrackList()->GetColumns(), 2);
    // The track list's first completion selects its first track.
    ASSERT_TRUE(PumpUntil([&] { return artists->GetTrackList()->GetSelectedIndex() == 0; }));

    Back(artists);
    EXPECT_EQ(artists->GetLevel(), CArtistsPage::kLevelAllArtists);
    EXPECT_EQ(artists->GetHeader()->GetLevelCount(), 1);
    EXPECT_TRUE(artists->GetJumpControl()->IsShown());

    // Fills the album list while the artists are still showing. Command 1020 afterwards brings up
    // the list that this request filled.
    artists->SendCommand(1000);  // ABBA's albums
    ASSERT_TRUE(PumpUntil([&] { return library.ListRequests().back() == Ints{4, 2, 0, kSource}; }));
    Command(artists, 1020);
    EXPECT_EQ(Top(artists)->GetName(), CQMString("Albums by ABBA"));
    EXPECT_TRUE(artists->GetAlbumList()->IsShown());
    CAlbumList* albums = artists->GetAlbumList();
    // A complete list knows its rows but may not have their data yet. Hence the order: wait for
    // the list, paint it, then wait for the row that is needed.
    ASSERT_TRUE(Complete(albums));
    PaintAll();
    ASSERT_TRUE(Loaded(albums, 0));
    // Without a selected album the drill-down does nothing.
    Command(artists, 1021);
    EXPECT_EQ(artists->GetLevel(), CArtistsPage::kLevelArtistAlbums);
    albums->SelectIndex(0, 0);  // "Album c": id 102, second id 202
    Command(artists, 1021);
    EXPECT_EQ(artists->GetLevel(), CArtistsPage::kLevelAlbumTracks);
    EXPECT_EQ(artists->GetHeader()->GetLevelCount(), 3);
    EXPECT_EQ(Top(artists)->GetName(), CQMString("Album c"));
    EXPECT_EQ(artists->GetTrackList()->GetColumns(), 1);
    // This list request carries both album ids, 102 and 202, while the level's play and add
    // requests below carry the first one.
    ASSERT_TRUE(PumpUntil([&] { return library.ListRequests().back() == Ints{5, 102, 202, kSource}; }));
    ASSERT_NE(Top(artists)->GetPlayRequest(), nullptr);
    EXPECT_EQ(qmtest::Int32s(qmtest::WireRecord::From(*Top(artists)->GetPlayRequest())),
              (Ints{kZone, 4, 102, 0, 0, 1, kSource}));
    EXPECT_EQ(qmtest::Int32s(qmtest::WireRecord::From(*Top(artists)->GetAddRequest())),
              (Ints{kZone, 4, 102, 0, 0, 0, kSource}));
    SettleHeader(artists);
    EXPECT_EQ(artists->GetHeaderHeight(), CLibraryPage::kTallHeader);

    // Back from the album's tracks goes to the artist's albums, the header short again.
    Back(artists);
    EXPECT_EQ(artists->GetLevel(), CArtistsPage::kLevelArtistAlbums);
    EXPECT_EQ(artists->GetHeader()->GetLevelCount(), 2);
    SettleHeader(artists);
    // The tall header belongs to the album's tracks; leaving that level has to bring the short one
    // back.
    EXPECT_EQ(artists->GetHeaderHeight(), CLibraryPage::kShortHeader);
    // The level already shown: nothing happens.
    artists->ShowLevel(CArtistsPage::kLevelArtistAlbums);
    EXPECT_TRUE(artists->GetAlbumList()->IsShown());
}

TEST_F(LibraryViewPagesTest, TheArtistsPagesRowButtonsPlayOrQueueWhatTheRowStandsFor) {
    auto* artists = Make<CArtistsPage>();
    ASSERT_TRUE(PumpUntil([&] { return library.ListRequests().size() == 2; }));
    ASSERT_TRUE(Loaded(artists->GetArtistList(), 1));
    artists->GetArtistList()->SelectIndex(1, 0);  // id 2
    artists->SendCommand(1002);
    // The numbers after the zone are 1 for an artist, the artist's id 2, a 0, the row index 1 and
    // the play flag. Command 1001 sends the same with the flag at 0.
    ASSERT_TRUE(QueryArrives({kZone, 1, 2, 0, 1, 1, kSource}));
    artists->SendCommand(1001);
    ASSERT_TRUE(QueryArrives({kZone, 1, 2, 0, 1, 0, kSource}));

    Command(artists, 1019);
    CTrackList* tracks = artists->GetTrackList();
    // The row is looked at only after the selection has reached it, since before the list
    // completes there may be no row 0.
    ASSERT_TRUE(PumpUntil([&] { return tracks->GetSelectedIndex() == 0 && Row(tracks, 0)->IsLoaded(); }));
    artists->SendCommand(1008);
    const int trackID = Row(tracks, 0)->GetEntryID();
    ASSERT_TRUE(QueryArrives({kZone, 3, trackID, 0, 0, 1, kSource}));

    // Sent while the tracks are showing: the hidden artist list still has ABBA selected, so this
    // asks for ABBA's albums before the way back up.
    artists->SendCommand(1000);
    Back(artists);
    Command(artists, 1020);
    CAlbumList* albums = artists->GetAlbumList();
    ASSERT_TRUE(Complete(albums));
    PaintAll();
    ASSERT_TRUE(Loaded(albums, 1));
    albums->SelectIndex(1, 0);  // "Album f": id 105, second id 205
    artists->SendCommand(1004);
    ASSERT_TRUE(QueryArrives({kZone, 4, 105, 0, 1, 0, kSource}));
    artists->SendCommand(1005);
    ASSERT_TRUE(QueryArrives({kZone, 4, 105, 0, 1, 1, kSource}));
    Command(artists, 1021);
    ASSERT_TRUE(Complete(tracks));
    PaintAll();
    ASSERT_TRUE(Loaded(tracks, 1));
    tracks->SelectIndex(1, 0);
    artists->SendCommand(1007);
    // A track inside an album is queued with the album's second id, 205, and its row, 1. The
    // album's own row button above sent the first id, 105.
    ASSERT_TRUE(QueryArrives({kZone, 5, 2, 205, 1, 0, kSource}));
    const std::size_t sent = Queries().size();
    // Without a selection nothing is sent.
    tracks->SelectItem(nullptr, 0);
    artists->SendCommand(1008);
    artists->SendCommand(4242);
    // Gives a query sent by mistake the chance to arrive. Without this the count could match
    // merely because nothing had been delivered yet.
    server.Pump(0);
    EXPECT_EQ(Queries().size(), sent);
}

TEST_F(LibraryViewPagesTest, RowButtonsAndDrillDownsWaitForTheSelectedRowsAnswer) {
    // Has to come before the page is made, so that the list itself completes while the answers for
    // its rows are held back.
    library.HoldRows(true);
    auto* artists = Make<CArtistsPage>();
    CArtistList* list = artists->GetArtistList();
    ASSERT_TRUE(Complete(list));
    PaintAll();
    list->SelectIndex(1, 0);
    ASSERT_FALSE(Row(list, 1)->IsLoaded());
    const std::size_t lists = library.ListRequests().size();
    // Play, add, album request and both drill-downs are tried on a row without data. None may send
    // a query, ask for a list or change the level.
    for (int id : {1001, 1002, 1000, 1020, 1019}) artists->SendCommand(id);
    server.Pump(0);
    EXPECT_TRUE(Queries().empty());
    EXPECT_EQ(library.ListRequests().size(), lists);
    EXPECT_EQ(artists->GetLevel(), CArtistsPage::kLevelAllArtists);

    library.HoldRows(false);
    library.ReleaseRows();
    ASSERT_TRUE(Loaded(list, 1));
    // The same command on the same row now goes through, so the silence before was due to the
    // missing answer.
    artists->SendCommand(1002);
    ASSERT_TRUE(QueryArrives({kZone, 1, Row(list, 1)->GetEntryID(), 0, 1, 1, kSource}));
}

TEST_F(LibraryViewPagesTest, AnArtistWithoutAlbumsShowsNoItems) {
    auto* artists = Make<CArtistsPage>();
    ASSERT_TRUE(PumpUntil([&] { return library.ListRequests().size() == 2; }));
    ASSERT_TRUE(Loaded(artists->GetArtistList(), 3));
    artists->GetArtistList()->SelectIndex(3, 0);  // "Air", id 4: no albums
    artists->SendCommand(1000);
    CAlbumList* albums = artists->GetAlbumList();
    // An artist without albums yields no row to wait for, so the wait is for the reply itself. A
    // count of 0 alone would also be true before it came.
    ASSERT_TRUE(PumpUntil([&] { return albums->ReplyReceived() != 0; }));
    Command(artists, 1020);
    EXPECT_EQ(albums->GetCount(), 0);
    PaintAll();
    const CQMRect body = albums->GetClientRect();
    // Counts the pixels in the list's text colour. The list has no rows, so any such pixel belongs
    // to the notice drawn in their place; its wording is not checked.
    int text = 0;
    const std::uint16_t colour = ToRGB565(albums->GetTextColor());
    for (int y = body.y; y < body.height; ++y)
        for (int x = body.x; x < body.width; ++x) text += ScreenAt(albums->ToScreenX(x), albums->ToScreenY(y)) == colour;
    EXPECT_GT(text, 0);
}

TEST_F(LibraryViewPagesTest, TheAlbumsPageShowsThePlainListAndDrillsToAnAlbumsTracks) {
    auto* albums = Make<CAlbumsPage>();
    ASSERT_EQ(albums->GetAlbumArtList(), nullptr);
    CAlbumList* list = albums->GetAlbumList();
    EXPECT_EQ(list->GetIndexBar(), albums->GetJumpControl());
    // The first album is selected once and its tracks are asked for at once.
    ASSERT_TRUE(PumpUntil([&] { return library.ListRequests().size() == 2; }));
    EXPECT_EQ(library.ListRequests().front(), (Ints{2, 0, 0, kSource}));
    EXPECT_EQ(list->GetSelectedIndex(), 0);
    // On this page tracks are asked for by the album's second id, 200, with no artist involved.
    EXPECT_EQ(library.ListRequests().back(), (Ints{12, 200, 0, kSource}));
    Command(albums, 1021);
    EXPECT_EQ(albums->GetLevel(), CAlbumsPage::kLevelAlbumTracks);
    EXPECT_EQ(Top(albums)->GetName(), CQMString("Tracks in Album a"));
    // The plain list names an album by its row in the fourth number after the zone, here 0. Row 2
    // further down gives 2 in the same place.
    EXPECT_EQ(qmtest::Int32s(qmtest::WireRecord::From(*Top(albums)->GetPlayRequest())),
              (Ints{kZone, 2, 0, 0, 0, 1, kSource}));
    EXPECT_TRUE(albums->GetTrackList()->IsShown());
    EXPECT_FALSE(list->IsShown());
    SettleHeader(albums);
    EXPECT_EQ(albums->GetHeaderHeight(), CLibraryPage::kTallHeader);
    CTrackList* tracks = albums->GetTrackList();
    ASSERT_TRUE(PumpUntil([&] { return tracks->IsComplete() && Row(tracks, 1) && Row(tracks, 1)->IsLoaded(); }));
    tracks->SelectIndex(1, 0);
    albums->SendCommand(1008);
    // For a track the query repeats the list's own 12 and 200, then has -1, the row 1 and the play
    // flag.
    ASSERT_TRUE(QueryArrives({kZone, 12, 200, -1, 1, 1, kSource}));
    Back(albums);
    EXPECT_TRUE(list->IsShown());
    EXPECT_EQ(albums->GetHeader()->GetLevelCount(), 1);
    list->SelectIndex(2, 0);
    albums->SendCommand(1004);
    ASSERT_TRUE(QueryArrives({kZone, 2, 0, 0, 2, 0, kSource}));
    albums->SendCommand(1005);
    ASSERT_TRUE(QueryArrives({kZone, 2, 0, 0, 2, 1, kSource}));
}

TEST_F(LibraryViewPagesTest, OnASourceWithArtForAllAlbumsTheAlbumsPageShowsTheAlbumArtList) {
    // The flag decides which list the page creates, so it must be set before the page is made; the
    // other list stays null.
    SourceFlags(kArtForAll);
    auto* albums = Make<CAlbumsPage>();
    ASSERT_EQ(albums->GetAlbumList(), nullptr);
    CAlbumArtList* art = albums->GetAlbumArtList();
    ASSERT_NE(art, nullptr);
    // The art arrives later than the row. Opening the album before that would put a level without
    // an image into the header.
    ASSERT_TRUE(LoopUntil([&] {
        auto* row = art->GetCount() > 1 ? static_cast<CAlbumArtRow*>(art->GetItemAt(1)) : nullptr;
        return row && row->First()->GetImage() != nullptr;
    }));
    art->SelectIndex(1, 0);  // "Album b": second id 201
    Command(albums, 1021);
    EXPECT_EQ(albums->GetLevel(), CAlbumsPage::kLevelAlbumTracks);
    EXPECT_EQ(Top(albums)->GetName(), CQMString("Album b"));
    EXPECT_NE(Top(albums)->GetImage(), nullptr);
    EXPECT_TRUE(albums->GetHeader()->LastHasImage());
    ASSERT_TRUE(PumpUntil([&] { return library.ListRequests().back() == Ints{12, 201, 0, kSource}; }));
    // With the art list the fourth number after the zone is the album's second id, 201, where the
    // plain list sends the row index.
    EXPECT_EQ(qmtest::Int32s(qmtest::WireRecord::From(*Top(albums)->GetAddRequest())),
              (Ints{kZone, 2, 0, 0, 201, 0, kSource}));
    albums->SendCommand(1005);
    ASSERT_TRUE(QueryArrives({kZone, 2, 0, 0, 201, 1, kSource}));
    Back(albums);
    // Coming back clears the selection, so a row command needs a new choice first.
    EXPECT_EQ(art->GetSelectedAlbum(), nullptr);
    EXPECT_TRUE(art->IsShown());
    // A title on two lines goes on one in the header; an album without art opens too.
    CAlbumArtItem* album = static_cast<CAlbumArtRow*>(art->GetItemAt(3))->First();
    // A row answer made by hand and given straight to the item: three ints, then the text. It must
    // be rewound before delivery, as writing leaves the position behind the data.
    CQMMSG answer(album->ID(), CAlbumArtItem::kMsgRowReply);
    for (int v : {1, 2, 3}) answer.PutInt(v);
    answer.PutString(CQMString("Two\nLines\tSomeone"));
    answer.ResetRead();
    album->OnMessage(&answer);
    art->SelectIndex(3, 0);
    Command(albums, 1021);
    // The part before the tab is the title, and its line break becomes a space, so
    // "Two\nLines\tSomeone" is shown as "Two Lines".
    EXPECT_EQ(Top(albums)->GetName(), CQMString("Two Lines"));
    EXPECT_FALSE(albums->GetHeader()->LastHasImage());
}

TEST_F(LibraryViewPagesTest, TheLibraryMenuAndMyLibraryMakeTheArtistsAndAlbumsPages) {
    auto* library = new CMyLibraryPage(page, {0, 0, 800, 480}, zone.get());
    page->AddChild(library);
    library->Show(1, 1);
    library->GetMenuList()->SelectIndex(0, 0);
    Command(library, CMyLibraryPage::kMenuCommand);
    // The cast checks the type of page that the menu's first row created; a page of another type
    // would give null.
    auto* artists = dynamic_cast<CArtistsPage*>(library->GetViewPage());
    ASSERT_NE(artists, nullptr);
    // Stacked under "My Library": its first level is the header's second.
    EXPECT_EQ(library->GetHeader()->GetLevelCount(), 2);
    EXPECT_EQ(Top(library)->GetName(), CQMString("All Artists"));
    // The view page has to be gone and the menu back before the second row can be chosen.
    Animated([&] { library->GetHeader()->BackToRoot(); });
    EXPECT_EQ(library->GetViewPage(), nullptr);
    library->GetMenuList()->SelectIndex(1, 0);
    Command(library, CMyLibraryPage::kMenuCommand);
    EXPECT_NE(dynamic_cast<CAlbumsPage*>(library->GetViewPage()), nullptr);
}

}  // namespace
}  // namespace librarytest
