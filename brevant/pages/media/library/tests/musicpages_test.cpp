/*
 * Drives the tracks, genres and add-music pages against a simulated controller and library,
 * checking both the records a page sends and what its lists show afterwards. A test builds a page,
 * waits until the list request has arrived and the reply has filled the rows, takes a mark, then
 * passes in command ids and looks for the resulting record after that mark. The order matters:
 * expected records are built from the ids of loaded rows, and painting comes before waiting for a
 * row. The code page and the source flags are set before the page is made, because its layout
 * depends on them.
 */
#include "brevant/pages/media/library/addmusicpage.h"
#include "brevant/pages/media/library/albumlist.h"
#include "brevant/pages/media/kit/alphajumpwnd.h"
#include "brevant/pages/media/library/artistlist.h"
#include "brevant/pages/media/library/genrelist.h"
#include "brevant/pages/media/kit/genrepopup.h"
#include "brevant/pages/media/library/genrespage.h"
#include "brevant/pages/media/kit/playlistlist.h"
#include "brevant/pages/media/library/playlistspage.h"
#include "brevant/pages/media/kit/tests/musicpagefixture.h"
#include "brevant/pages/media/library/tracklist.h"
#include "brevant/pages/media/library/trackspage.h"
#include "brevant/ui/theme.h"
#include "common/qmmsg.h"
#include "common/stringlib.h"

namespace musicpagetest {
namespace {

class MusicPagesTest : public MusicPageTest {
protected:
    void TearDown() override {
        // The dictionary is reached through a static Instance(), so a code page loaded by one test
        // would still be there for the next. It is put back to 1252 just when this test has
        // changed it.
        if (m_bDictionary) UseCodePage(1252);
        MusicPageTest::TearDown();
    }
    // Loads the dictionary from a message built in memory, as if it had come over the wire.
    // ResetRead moves back to the start, so that Load begins with the code page that was written
    // first.
    void UseCodePage(int codePage) {
        CStringLib* dictionary = CStringLib::Instance() ? CStringLib::Instance() : CStringLib::CreateInstance();
        CQMMSG record(0, 4000);
        record.PutInt(codePage);
        record.PutInt(0);
        record.ResetRead();
        dictionary->Load(record);
        m_bDictionary = true;
    }
    bool m_bDictionary = false;
};

TEST_F(MusicPagesTest, TheTracksPageShowsThreeColumnsBesideTheJumpControlAndItsRowButtonsSendTheItemCommand) {
    auto* tracks = Make<CTracksPage>();
    ASSERT_TRUE(ListRequested({0, 0, 0, kSource}));
    CTrackList* list = tracks->GetTrackList();
    EXPECT_EQ(list->GetColumns(), 3);
    ASSERT_NE(tracks->GetJumpControl(), nullptr);
    EXPECT_EQ(list->GetIndexBar(), tracks->GetJumpControl());
    const CQMRect listRect = list->GetRectIn(tracks, list);
    const CQMRect jump = tracks->GetJumpControl()->GetRectIn(tracks, tracks->GetJumpControl());
    // The two controls meet without overlap: the list ends at 740, where the jump control starts,
    // and that one ends at 740 + 58 = 798 of the page's 800 pixels.
    EXPECT_EQ(listRect.x + listRect.width, 740);
    EXPECT_EQ(jump.x, 740);
    EXPECT_EQ(jump.width, 58);
    ASSERT_TRUE(Complete(list));
    PaintAll();
    ASSERT_TRUE(Loaded(list, 1));

    // Without a selected track nothing is sent; with one, play and add name it.
    const std::size_t mark = Mark();
    // Clears the selection. That the following 1008 sends nothing is proved further down, where
    // three commands have left exactly two records.
    list->SelectItem(nullptr, 0);
    tracks->SendCommand(1008);
    list->SelectIndex(1, 0);
    const CLBAudioItem* row = Row(list, 1);
    tracks->SendCommand(1008);
    ASSERT_TRUE(Arrives(4316, mark, {kZone, row->GetEntryID(), row->GetSecondID(), row->GetValue(), 1}));
    tracks->SendCommand(1007);
    ASSERT_TRUE(Arrives(4316, mark, {kZone, row->GetEntryID(), row->GetSecondID(), row->GetValue(), 0}));
    EXPECT_EQ(Received(4316, mark).size(), 2u);
    // Written as an implication: records with another message id pass, and a 4316 must carry
    // sender id 0.
    for (const qmtest::WireRecord& record : controller.Received())
        EXPECT_TRUE(record.messageId != 4316 || record.senderId == 0);
}

TEST_F(MusicPagesTest, ScriptsWithoutALetterIndexGiveTheTrackListTheFullWidth) {
    for (int codePage : {874, 936, 1255, 1256}) {
        // The code page has to be in place before the page is built, since the test looks at
        // whether construction made a jump control.
        UseCodePage(codePage);
        auto* tracks = Make<CTracksPage>();
        EXPECT_EQ(tracks->GetJumpControl(), nullptr) << codePage;
        EXPECT_EQ(tracks->GetTrackList()->GetWidth(), 800) << codePage;
        // Taken out of its parent before the delete, so that the parent keeps no pointer to a dead
        // child while the next pass adds another page.
        page->RemoveChild(tracks);
        delete tracks;
    }
    // The cross-check: back on 1252 the same fixture does get a jump control, so its absence above
    // comes from the code page.
    UseCodePage(1252);
    auto* tracks = Make<CTracksPage>();
    EXPECT_NE(tracks->GetJumpControl(), nullptr);
}

TEST_F(MusicPagesTest, TheGenresPageOpensTheFirstGenreOnceAndPlaysGenresAndAlbums) {
    SourceFlags(0x20000000);  // covers for every album
    auto* genres = Make<CGenresPage>();
    CGenreList* list = genres->GetGenreList();
    CAlbumList* albums = genres->GetAlbumList();
    const int gap = CTheme::CurrentMetric(39);
    // The genre list takes four tenths of what the two outer gaps leave, rounded down. With a gap
    // of 10, width is 780, the list is 312 wide and the albums start at 10 + 312 + 10 = 332.
    const int width = 800 - 2 * gap;
    EXPECT_EQ(list->GetRectIn(genres, list).x, gap);
    EXPECT_EQ(list->GetWidth(), width * 4 / 10);
    EXPECT_EQ(albums->GetRectIn(genres, albums).x, gap + width * 4 / 10 + gap);
    EXPECT_EQ(albums->GetColumns(), 2);
    // The first genre ("Jazz", id 1) is selected and its albums asked for.
    ASSERT_TRUE(ListRequested({14, 1, 0, kSource}));
    EXPECT_TRUE(albums->WantsArt());
    EXPECT_EQ(list->GetSelectedIndex(), 0);
    ASSERT_TRUE(Complete(albums));
    PaintAll();
    // The covers are decoded in idle passes before the rows count as answered.
    ASSERT_TRUE(LoopUntil([&] { return albums->GetSelectedIndex() == 0 && albums->GetInFlight() == 0; }));

    const std::size_t mark = Mark();
    genres->SendCommand(1017);
    // The second int tells a genre (13) from an album (14) and the third is its id. The sixth is 1
    // for commands 1017 and 1005 and 0 for 1004.
    ASSERT_TRUE(Arrives(4318, mark, {kZone, 13, 1, 0, 0, 1, kSource}));
    const CLBAudioItem* album = Row(albums, 0);
    genres->SendCommand(1005);
    ASSERT_TRUE(Arrives(4318, mark, {kZone, 14, album->GetEntryID(), 0, 0, 1, kSource}));
    genres->SendCommand(1004);
    ASSERT_TRUE(Arrives(4318, mark, {kZone, 14, album->GetEntryID(), 0, 0, 0, kSource}));

    // "Pop" (id 2) has no albums: the pane answers "No Items"; a second completion selects nothing anew.
    ASSERT_TRUE(Loaded(list, 1));
    list->SelectIndex(1, 0);
    genres->SendCommand(1011);
    ASSERT_TRUE(ListRequested({14, 2, 0, kSource}));
    // A count of 0 alone could also be seen before the answer has come, so the reply is required
    // too.
    ASSERT_TRUE(PumpUntil([&] { return albums->ReplyReceived() && albums->GetCount() == 0; }));
    genres->SendCommand(2004);
    EXPECT_EQ(list->GetSelectedIndex(), 1);
    // Tapping the menu entry again opens the genres random play draws from.
    Animated([&] { genres->OnReselect(); });
    EXPECT_NE(dynamic_cast<CGenrePopup*>(wnd->GetPopupContent()), nullptr);
    Animated([&] { wnd->ClosePopup(0); });
    // Without a selected album the album buttons send nothing.
    const std::size_t before = Received(4318, mark).size();
    genres->SendCommand(1005);
    Settle();
    EXPECT_EQ(Received(4318, mark).size(), before);
}

// The add-music page's owner: a playlists page with its first playlist selected.
class AddMusicTest : public MusicPageTest {
protected:
    // The playlists page needs a selected, loaded first row before the picker is made, because the
    // picks are expected to carry that playlist's id, 1. A fatal failure in here keeps the test
    // body from running.
    void SetUp() override {
        MusicPageTest::SetUp();
        playlists = Make<CPlaylistsPage>();
        ASSERT_TRUE(PumpUntil([&] {
            const CLBAudioItem* first = Row(playlists->GetPlaylistList(), 0);
            return playlists->GetPlaylistList()->GetSelectedIndex() == 0 && first && first->IsLoaded();
        }));
        playlists->Show(0, 1);
        picker = new CAddMusicPage(page, playlists, zone.get(), {0, 0, 800, 480});
        page->AddChild(picker);
        picker->Show(1, 1);
    }
    CPlaylistsPage* playlists = nullptr;
    CAddMusicPage* picker = nullptr;
};

TEST_F(AddMusicTest, EachArtistsFirstAlbumIsChosenAndItsTracksShownAndEveryPickGoesToThePlaylist) {
    // "10cc" (id 1) and its first album ("Album b": id 101, second id 201).
    ASSERT_TRUE(ListRequested({5, 101, 201, kSource}));
    CArtistList* artists = picker->GetArtistList();
    CAlbumList* albums = picker->GetAlbumList();
    CTrackList* tracks = picker->GetTrackList();
    EXPECT_EQ(artists->GetSelectedIndex(), 0);
    EXPECT_EQ(albums->GetSelectedIndex(), 0);
    // The index is tested first, so Row is dereferenced only once a first row exists and is
    // selected.
    ASSERT_TRUE(PumpUntil([&] { return tracks->GetSelectedIndex() == 0 && Row(tracks, 0)->IsLoaded(); }));
    ASSERT_TRUE(Loaded(albums, 0));

    const std::size_t mark = Mark();
    picker->SendCommand(1001);
    ASSERT_TRUE(Arrives(4356, mark, {kZone, 1, 1, 0, 0, 0}));
    picker->SendCommand(1004);
    ASSERT_TRUE(Arrives(4356, mark, {kZone, 1, 4, 101, 0, 0}));
    // A track goes out with its album's second id, 201, whereas the album pick above uses the
    // first id, 101.
    picker->SendCommand(1007);
    ASSERT_TRUE(Arrives(4356, mark, {kZone, 1, 5, 1, 201, 0}));

    // Another artist ("ABBA", id 2): the track pane empties until its first album's tracks come.
    ASSERT_TRUE(Loaded(artists, 1));
    artists->SelectIndex(1, 0);
    picker->SendCommand(1000);
    // Checked without pumping in between, so the pane must be emptied by the command itself and
    // not by the later reply.
    EXPECT_EQ(tracks->GetCount(), 0);
    ASSERT_TRUE(ListRequested({5, 102, 202, kSource}));
    // "Adele" (id 3) has no albums: the artist's tracks come directly, and a single track needs an album.
    ASSERT_TRUE(Loaded(artists, 2));
    artists->SelectIndex(2, 0);
    picker->SendCommand(1000);
    ASSERT_TRUE(ListRequested({3, 3, 0, kSource}));
    const std::size_t sent = Received(4356, mark).size();
    picker->SendCommand(1007);
    Settle();
    EXPECT_EQ(Received(4356, mark).size(), sent);
    for (const qmtest::WireRecord& record : controller.Received())
        EXPECT_TRUE(record.messageId != 4356 || record.senderId == 0);
}

}  // namespace
}  // namespace musicpagetest
