/*
 * Checks the playlists page as the link between a list of playlists and the tracks of the selected
 * one. Commands go in through SendCommand, the simulated controller answers or stays silent, and
 * list requests are counted to tell a reload from none. Notices from the controller can leave a
 * reload due, which OnIdle carries out once enough time has passed. The clock is moved by hand, so
 * that delays can be tried on both sides of their limit. Counts and marks are taken after the page
 * has opened, or its own first requests would be mixed in.
 */
#include "brevant/pages/media/library/addmusicpage.h"
#include "brevant/pages/media/library/artistlist.h"
#include "brevant/pages/media/kit/playlistlist.h"
#include "brevant/pages/media/library/playlistspage.h"
#include "brevant/pages/media/kit/tests/musicpagefixture.h"
#include "brevant/pages/media/library/tracklist.h"
#include "brevant/ui/qm3dbutton.h"
#include "brevant/ui/textentrypopup.h"
#include "common/qmmsg.h"

namespace musicpagetest {
namespace {

// The library's playlists: "Dinner" (id 1, whose tracks are those the library keeps as its
// second playlist: 40 rows), "Party" (id 2, no tracks) and "Quiet" (id 3).
constexpr int kDinner = 1;

class PlaylistsPageTest : public MusicPageTest {
protected:
    void Open() {
        playlists = Make<CPlaylistsPage>();
        ASSERT_TRUE(Opened(0));
    }
    // The playlist at the row is selected, loaded and its tracks are in.
    bool Opened(int row) {
        // The second wait starts only after the first has succeeded: until the playlists are in
        // and a row is selected, the track list has nothing to complete. Row is tested for null
        // before it is used, since the list may still be empty.
        CPlaylistList* list = playlists->GetPlaylistList();
        // Once every row is in, the completion has asked for the tracks.
        return PumpUntil([&] {
                   return list->IsComplete() && list->GetInFlight() == 0 && list->GetSelectedIndex() == row &&
                          Row(list, row) && Row(list, row)->IsLoaded();
               }) &&
               Complete(playlists->GetTrackList());
    }
    // The controller answers the request with a reply of these ints.
    void Answer(std::int16_t request, std::vector<std::int32_t> ints) {
        // The reply's message id is the request's plus one, so 4340 is answered by 4341, and it
        // goes back to the sender id that asked. The ints are captured by value because the
        // handler runs long after this call has returned.
        controller.OnRequest(request, [request, ints](const qmtest::WireRecord& asked) {
            qmtest::WireRecord reply{asked.senderId, static_cast<std::int16_t>(request + 1), {}};
            for (std::int32_t v : ints) qmtest::AppendInt32(reply.data, v);
            return std::vector<qmtest::WireRecord>{reply};
        });
    }
    std::size_t TrackRequests() {
        std::size_t n = 0;
        // A request counts only if all four ints match, so asking for another playlist's tracks
        // leaves the number unchanged.
        for (const Ints& request : library.ListRequests()) n += request == Ints{7, kDinner, 0, kSource};
        return n;
    }
    std::size_t PlaylistRequests() {
        std::size_t n = 0;
        for (const Ints& request : library.ListRequests()) n += request == Ints{6, 0, 0, kSource};
        return n;
    }
    // The notices sent before it are taken in once the zone shows these source flags.
    void Fence(int flags) { SourceFlags(flags); }
    // Callers dereference the result directly, so it is for use while a playlist is selected, as
    // it is after Open.
    CLBAudioItem* Selected() { return static_cast<CLBAudioItem*>(playlists->GetPlaylistList()->GetSelectedItem()); }
    CPlaylistsPage* playlists = nullptr;
};

TEST_F(PlaylistsPageTest, TappingAPlaylistEnablesItsButtonsAndLoadsItsTracksAndTheRowButtonsPlay) {
    // Made without Open, so that the buttons can be seen in their disabled state before the first
    // completion selects a playlist.
    playlists = Make<CPlaylistsPage>();
    ASSERT_NE(playlists->GetRenameButton(), nullptr);
    EXPECT_FALSE(playlists->GetRenameButton()->IsEnabled());
    EXPECT_FALSE(playlists->GetDeleteButton()->IsEnabled());
    EXPECT_TRUE(playlists->GetDeleteButton()->GetFlags() & CQMButton::kHoldToActivate);
    // The first completion selects the first playlist and opens it.
    ASSERT_TRUE(Opened(0));
    // Exactly one request: selecting the first playlist and opening it must not ask for the tracks
    // twice.
    EXPECT_EQ(TrackRequests(), 1u);
    EXPECT_TRUE(playlists->GetRenameButton()->IsEnabled());
    EXPECT_TRUE(playlists->GetDeleteButton()->IsEnabled());
    EXPECT_EQ(playlists->GetTitle(), CQMString("Playlists"));

    CTrackList* tracks = playlists->GetTrackList();
    PaintAll();
    ASSERT_TRUE(Loaded(tracks, 2));
    tracks->SelectIndex(2, 0);
    const std::size_t mark = Mark();
    playlists->SendCommand(1008);
    // The fifth int, 2, matches the row selected above, so the playlist is played from that track.
    ASSERT_TRUE(Arrives(4318, mark, {kZone, 7, kDinner, 0, 2, 1, kSource}));
    playlists->SendCommand(1009);
    ASSERT_TRUE(Arrives(4318, mark, {kZone, 6, 0, 0, 0, 0, kSource}));
    // The rename button opens the rename popup on the selected playlist.
    Animated([&] { playlists->SendCommand(CPlaylistsPage::kRenamePlaylist); });
    EXPECT_NE(dynamic_cast<CTextEntryPopup*>(wnd->GetPopupContent()), nullptr);
    Animated([&] { wnd->ClosePopup(0); });
}

TEST_F(PlaylistsPageTest, RenameAsksTheControllerThenRenamesTheRowAndSelectsTheNamedPosition) {
    // The 2 in the reply is the renamed playlist's new position. The page has to select that row
    // after the reload, which is why the test ends by waiting for row 2.
    Answer(4340, {2});
    Open();
    const std::size_t mark = Mark();
    const std::size_t lists = PlaylistRequests();
    Selected()->SetText(CQMString(u"Brunch"));  // as the rename popup leaves it
    playlists->SendCommand(CPlaylistsPage::kRenameConfirmed);
    // A copy, so that the iterators stay valid while the search runs. The search starts at the
    // mark and needs no pumping, as the request is out by the time SendCommand returns.
    const std::vector<qmtest::WireRecord> all = controller.Received();
    const auto asked = std::find_if(all.begin() + static_cast<std::ptrdiff_t>(mark), all.end(),
                                    [](const qmtest::WireRecord& r) { return r.messageId == 4340; });
    ASSERT_NE(asked, all.end());
    // The message holds a string as well as ints, so the expected bytes are built with the same
    // writer and compared whole, which keeps the string's encoding out of the test.
    CQMMSG expected(0, 4340);
    expected.PutInt(kZone);
    expected.PutInt(kDinner);
    expected.PutString(CQMString(u"Brunch"));
    EXPECT_EQ(asked->data, qmtest::WireRecord::From(expected).data);
    ASSERT_TRUE(PumpUntil([&] { return PlaylistRequests() == lists + 1; }));
    // The list comes back with the renamed playlist selected where the controller put it.
    ASSERT_TRUE(Opened(2));
}

TEST_F(PlaylistsPageTest, WhileTheRenamePopupIsOpenItsRowStaysAndTheListReloadsAfterwards) {
    Answer(4338, {});
    Open();
    // Opening has just requested the playlists, and a notice within 500 ms of that is held back
    // anyway. Stepping past that span leaves the popup as the one reason for the reload to wait.
    clock.Advance(501);
    const std::size_t mark = Mark();
    const std::size_t lists = PlaylistRequests();
    Animated([&] { playlists->SendCommand(CPlaylistsPage::kRenamePlaylist); });
    ASSERT_NE(wnd->GetPopupContent(), nullptr);
    // Another panel changes the playlists; the popup's row must outlive it.
    Notice(4001, {6});
    ASSERT_TRUE(PumpUntil([&] { return playlists->IsListReloadDue(); }));
    // Longer than the 500 ms pause after which OnIdle would otherwise reload. The delete command
    // that follows must be refused too while the popup is open, so no 4338 may appear.
    clock.Advance(600);
    playlists->OnIdle(0);
    playlists->SendCommand(CPlaylistsPage::kDeletePlaylist);
    Settle();
    EXPECT_EQ(PlaylistRequests(), lists);
    EXPECT_TRUE(Received(4338, mark).empty());
    EXPECT_TRUE(playlists->IsListReloadDue());
    wnd->ClosePopup(0);
    // The time has already run out, so the first idle call after the popup closes must reload
    // without the clock moving again.
    playlists->OnIdle(0);
    ASSERT_TRUE(PumpUntil([&] { return PlaylistRequests() == lists + 1; }));
}

TEST_F(PlaylistsPageTest, DeleteAsksTheControllerAndOnTheReplyEmptiesBothListsAndDisablesTheButtons) {
    // An empty reply is enough: its arrival alone confirms the deletion.
    Answer(4338, {});
    Open();
    const std::size_t mark = Mark();
    const std::size_t lists = PlaylistRequests();
    playlists->SendCommand(CPlaylistsPage::kDeletePlaylist);
    // The playlist comes before the zone here, the reverse of the order in the rename request.
    ASSERT_EQ(Received(4338, mark), (std::vector<Ints>{{kDinner, kZone}}));
    ASSERT_TRUE(PumpUntil([&] { return PlaylistRequests() == lists + 1; }));
    EXPECT_EQ(playlists->GetTrackList()->GetCount(), 0);
    EXPECT_FALSE(playlists->GetRenameButton()->IsEnabled());
    EXPECT_FALSE(playlists->GetDeleteButton()->IsEnabled());
}

TEST_F(PlaylistsPageTest, WithoutAReplyRenameAndDeleteLeaveThePageAsItWas) {
    Open();
    controller.Ignore(4338);
    const std::size_t lists = PlaylistRequests();
    {
        // Keeps the test clock moving inside this block, so that the waits for replies can run
        // out. With a clock moved only by hand they would have no end.
        servertest::ClockTicker ticker(clock, 100);
        playlists->SendCommand(CPlaylistsPage::kDeletePlaylist);
        playlists->SendCommand(CPlaylistsPage::kRenamePlaylist);  // keeps the old name aside
        Animated([&] { wnd->ClosePopup(0); });
        Selected()->SetText(CQMString("Brunch"));
        playlists->SendCommand(CPlaylistsPage::kRenameConfirmed);
    }
    Settle();
    EXPECT_EQ(PlaylistRequests(), lists);
    EXPECT_EQ(playlists->GetPlaylistList()->GetSelectedIndex(), 0);
    // The row's text was already changed on the page, so seeing "Dinner" again shows that the
    // unanswered rename put back the name kept aside.
    EXPECT_EQ(Selected()->GetText(), CQMString("Dinner"));
    EXPECT_EQ(playlists->GetTrackList()->GetCount(), 40);
    EXPECT_TRUE(playlists->GetDeleteButton()->IsEnabled());
}

TEST_F(PlaylistsPageTest, TrackEditsDeleteAtOnceAndMoveTheRowAtOnceWithAReloadLater) {
    clock.Advance(10000);  // far from the counter's start, where "3500 ms ago" would wrap
    Open();
    CTrackList* tracks = playlists->GetTrackList();
    PaintAll();
    ASSERT_TRUE(Loaded(tracks, 3));
    const std::size_t mark = Mark();
    // Delete: the tracks are asked for again at once.
    tracks->SelectIndex(1, 0);
    const std::size_t before = TrackRequests();
    playlists->SendCommand(CPlaylistsPage::kTrackDelete);
    // The third int is the row and the last the operation: 0 deletes, 1 moves up and 2 moves down.
    ASSERT_TRUE(Arrives(4358, mark, {kZone, kDinner, 1, 0}));
    ASSERT_TRUE(PumpUntil([&] { return TrackRequests() == before + 1; }));
    // The deletion replaced the rows, so the moves below have to wait until the new ones are in
    // and loaded.
    ASSERT_TRUE(Complete(tracks));
    PaintAll();
    ASSERT_TRUE(Loaded(tracks, 3));
    const int last = tracks->GetCount() - 1;

    // Two moves inside the list and two against its ends. Row 0 moved up and the last row moved
    // down still send their request and schedule a reload, but selection and order stay as they
    // are.
    struct Case {
        int selected;
        int command;
        int operation;
        int selectedAfter;
        bool moves;
    } cases[] = {
        {3, CPlaylistsPage::kTrackUp, 1, 2, true},
        {3, CPlaylistsPage::kTrackDown, 2, 4, true},
        {0, CPlaylistsPage::kTrackUp, 1, 0, false},
        {last, CPlaylistsPage::kTrackDown, 2, last, false},
    };
    for (const Case& c : cases) {
        tracks->SelectIndex(c.selected, 0);
        CListItem* moved = tracks->GetItemAt(c.selected);
        const std::size_t requests = TrackRequests();
        playlists->SendCommand(c.command);
        // One mark serves all the cases because their pairs of row and operation differ.
        ASSERT_TRUE(Arrives(4358, mark, {kZone, kDinner, c.selected, c.operation})) << c.selected;
        EXPECT_EQ(tracks->GetSelectedIndex(), c.selectedAfter) << c.selected;
        // Compares the row object itself, not just the index: after row 3 moves up, the same item
        // must sit at index 2. At the ends it must still be at its old index.
        EXPECT_EQ(tracks->GetItemAt(c.selectedAfter) == moved, c.moves || c.selectedAfter == c.selected) << c.selected;
        // The reload comes 1500 ms after the move, not before.
        clock.Advance(1500);
        playlists->OnIdle(0);
        EXPECT_TRUE(playlists->IsReloadPending()) << c.selected;
        // The limit must be exceeded, not just reached: at 1500 ms the reload is still pending and
        // at 1501 it runs. The figure fits the 5000 ms wait used for notices, counted as if it had
        // begun 3500 ms earlier.
        clock.Advance(1);
        playlists->OnIdle(0);
        EXPECT_FALSE(playlists->IsReloadPending()) << c.selected;
        ASSERT_TRUE(PumpUntil([&] { return TrackRequests() == requests + 1; })) << c.selected;
        // The next case addresses rows by index again, so this reload must be over first.
        ASSERT_TRUE(Complete(tracks));
    }
    for (const qmtest::WireRecord& record : controller.Received())
        EXPECT_TRUE(record.messageId != 4358 || record.senderId == 0);
}

TEST_F(PlaylistsPageTest, NoticesReloadThePlaylistsAtMostTwiceASecondAndTheShownPlaylistAfterTheNoticesStop) {
    Open();
    // Leaves the 500 ms span that opening the page began, so that the first notice is acted on at
    // once.
    clock.Advance(501);
    const std::size_t lists = PlaylistRequests();
    Notice(4001, {6});
    ASSERT_TRUE(PumpUntil([&] { return PlaylistRequests() == lists + 1; }));
    // Within 500 ms of that request: none; other kinds of change: none.
    Notice(4001, {6});
    Notice(4001, {5});
    // Successive fences in this test alternate between 0x40000 and 0. Repeating a value would be
    // satisfied at once and prove nothing about the notices sent before it.
    Fence(0x40000);
    Settle();
    EXPECT_EQ(PlaylistRequests(), lists + 1);
    // The one held back is asked for once the notices have paused for 500 ms.
    EXPECT_TRUE(playlists->IsListReloadDue());
    // Exactly 500 ms is still too early, and the next millisecond releases the reload.
    clock.Advance(500);
    playlists->OnIdle(0);
    EXPECT_TRUE(playlists->IsListReloadDue());
    clock.Advance(1);
    playlists->OnIdle(0);
    EXPECT_FALSE(playlists->IsListReloadDue());
    ASSERT_TRUE(PumpUntil([&] { return PlaylistRequests() == lists + 2; }));
    ASSERT_TRUE(Opened(0));
    clock.Advance(501);
    Notice(4001, {6});
    ASSERT_TRUE(PumpUntil([&] { return PlaylistRequests() == lists + 3; }));
    EXPECT_FALSE(playlists->IsListReloadDue());
    ASSERT_TRUE(Opened(0));

    // A playlist's change: its tracks 5000 ms after the last notice about it; notices about
    // another playlist and short ones change nothing.
    Notice(4017, {3, 0});
    // Names the right playlist but lacks the second int, so it has to be ignored as too short.
    Notice(4017, {kDinner});
    Fence(0);
    EXPECT_FALSE(playlists->IsReloadPending());
    Settle();
    const std::size_t tracks = TrackRequests();
    Notice(4017, {kDinner, 0});
    ASSERT_TRUE(PumpUntil([&] { return playlists->IsReloadPending(); }));
    clock.Advance(3000);
    Notice(4017, {kDinner, 0});
    Fence(0x40000);
    // Now 6000 ms after the first notice but 3000 after the second, so the reload must still wait:
    // a new notice restarts the 5000 ms. The 2001 added below make it 5001.
    clock.Advance(3000);
    playlists->OnIdle(0);
    EXPECT_TRUE(playlists->IsReloadPending());
    clock.Advance(2001);
    playlists->OnIdle(0);
    EXPECT_FALSE(playlists->IsReloadPending());
    ASSERT_TRUE(PumpUntil([&] { return TrackRequests() == tracks + 1; }));

    // Within 2000 ms of this page's own edit the notice is ignored; later it counts again.
    playlists->AddToPlaylist(1, 0, 0, 4);
    Notice(4017, {kDinner, 0});
    Fence(0);
    EXPECT_FALSE(playlists->IsReloadPending());
    // At exactly 2000 ms the notice counts again, whereas the reload delays need one millisecond
    // more than their limit.
    clock.Advance(2000);
    Notice(4017, {kDinner, 0});
    ASSERT_TRUE(PumpUntil([&] { return playlists->IsReloadPending(); }));
}

TEST_F(PlaylistsPageTest, TappingTheMenuEntryAgainOpensAddMusicForTheSelectedPlaylist) {
    Open();
    Animated([&] { playlists->OnReselect(); });
    CPopupWnd* popup = wnd->GetPopupContent();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GetText(), CQMString(u"Add Music to Dinner"));
    // In the popup's title bar panel.
    CAddMusicPage* picker = nullptr;
    // Goes through the siblings and recognises the picker by its type, so the test does not depend
    // on its place among the panel's children.
    for (CQMWindow* w = popup->GetFirstChild()->GetFirstChild(); w; w = w->GetNextSibling())
        if (auto* found = dynamic_cast<CAddMusicPage*>(w)) picker = found;
    ASSERT_NE(picker, nullptr);
    ASSERT_TRUE(Loaded(picker->GetArtistList(), 0));
    const std::size_t mark = Mark();
    picker->SendCommand(1001);
    // The second int is the selected playlist's id, which shows that the popup's picks go to the
    // playlist named in its title.
    ASSERT_TRUE(Arrives(4356, mark, {kZone, kDinner, 1, 0, 0, 0}));
    Animated([&] { wnd->ClosePopup(0); });
    EXPECT_EQ(wnd->GetPopupContent(), nullptr);
}

TEST_F(PlaylistsPageTest, ASourceWhosePlaylistsCannotBeEditedHasNoEditButtonsAndFullHeightLists) {
    // Set before Open, as the page is expected to have no edit buttons from the moment it is
    // built.
    SourceFlags(0x8000000);
    Open();
    EXPECT_EQ(playlists->GetRenameButton(), nullptr);
    EXPECT_EQ(playlists->GetDeleteButton(), nullptr);
    CPlaylistList* list = playlists->GetPlaylistList();
    CTrackList* tracks = playlists->GetTrackList();
    EXPECT_EQ(list->GetRectIn(playlists, list).y + list->GetHeight(), 480);
    EXPECT_EQ(tracks->GetRectIn(playlists, tracks).y + tracks->GetHeight(), 480);
    EXPECT_EQ(list->GetWidth(), 320);
    // The lists lie 3 pixels apart: 320 for the playlists' width plus 3.
    EXPECT_EQ(tracks->GetRectIn(playlists, tracks).x, 323);
}

}  // namespace
}  // namespace musicpagetest
