// The service base on the recording audio system: the browse dispatch, the transport and
// playlist requests through the play order, the fixed item, the error report and the trace.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>

#include "drivers/netaudiodrv/tests/servicefixture.h"
#include "varkel/runtime/narrowtext.h"

namespace netaudiotest {
namespace {

// Drives the service base directly through the fixture's service, which records the operations it
// is asked for, the items it releases, and its stream's stops and start modes. Player commands are
// checked through the call log.
class InternetAudioServiceTest : public ServiceTest {
protected:
    // Numbering restarts at 0 with each call, so a test that adds twice gets repeated titles and
    // ids. Tests that do so compare play order indices, not names.
    void AddItems(int n) {
        for (int i = 0; i < n; ++i) service->Add(("Track " + std::to_string(i)).c_str(), ("id" + std::to_string(i)).c_str());
    }
    CDBPlaylist& Playlist() { return service->Playlist(); }
};

TEST_F(InternetAudioServiceTest, BrowseActionsZeroToThreeReachTheirOperationsAndOthersNothing) {
    // Each call returns 1, even for actions 4 and -1, so just the recorded operations show what
    // was dispatched.
    for (int action : {0, 1, 2, 3, 4, -1}) EXPECT_EQ(service->HandleBrowse(7, 8, &panel, 5, action, CQMString(""), 0), 1);
    const std::vector<std::string> expected = {"browse 7 8", "play 7 8", "action2 7 8", "action3 7 8"};
    EXPECT_EQ(service->actions, expected);
}

TEST_F(InternetAudioServiceTest, PlaylistCommandsShuffleRepeatStopPauseAndPlay) {
    AddItems(3);
    EXPECT_EQ(service->HandlePlaylistCommand(5003, 1), 1);
    EXPECT_TRUE(Playlist().IsRepeat());
    EXPECT_EQ(service->HandlePlaylistCommand(5002, 1), 1);
    EXPECT_TRUE(Playlist().IsShuffle());
    EXPECT_EQ(service->HandlePlaylistCommand(5002, 0), 1);
    // Switching shuffle off restores the playlist's own order, whatever the shuffle had made of
    // it.
    EXPECT_EQ(service->PlayOrder(), (std::vector<int>{0, 1, 2}));

    // Play from stopped starts the active item on the stream.
    Playlist().SetActiveIndex(1);
    // The same play command has two effects: from stopped it starts the active item on the stream,
    // while from paused, below, it sends 2002 to the player.
    EXPECT_EQ(service->HandlePlaylistCommand(5008, 0), 1);
    EXPECT_EQ(Playlist().State(), CDBPlaylist::kPlaying);
    EXPECT_EQ(service->stream->modes, std::vector<int>{3000});
    EXPECT_EQ(service->HandlePlaylistCommand(5007, 0), 1);
    EXPECT_EQ(Playlist().State(), CDBPlaylist::kPaused);
    EXPECT_TRUE(Commanded(2001));
    EXPECT_EQ(service->HandlePlaylistCommand(5008, 0), 1);
    EXPECT_TRUE(Commanded(2002));
    EXPECT_EQ(Playlist().State(), CDBPlaylist::kPlaying);
    // Starting a track stops the stream first, so the count is not zero here and the test compares
    // the difference.
    const int stops = service->stream->stops;
    EXPECT_EQ(service->HandlePlaylistCommand(5006, 0), 1);
    EXPECT_EQ(Playlist().State(), CDBPlaylist::kStopRequested);
    EXPECT_EQ(service->stream->stops, stops + 1);
    // Stopped already: the stream is not stopped again.
    EXPECT_EQ(service->HandlePlaylistCommand(5006, 0), 1);
    EXPECT_EQ(service->stream->stops, stops + 1);
    // 0 tells the caller that the command was not handled, whereas a handled one returns 1 even
    // when there was nothing to do.
    for (int other : {5001, 5004, 5009}) EXPECT_EQ(service->HandlePlaylistCommand(other, 0), 0) << other;
}

TEST_F(InternetAudioServiceTest, AFixedItemIsNotPausedAndItsStateSays114) {
    service->Add("Live", "station", "live");
    service->Add("Track");
    service->StartTrack(0);
    EXPECT_EQ(Playlist().State(), CDBPlaylist::kStarting);
    // Starting leaves the state at kStarting. It is set to playing by hand so that the pause below
    // is refused because of the item and not because of the state.
    Playlist().SetState(CDBPlaylist::kPlaying);
    EXPECT_EQ(service->HandlePlaylistCommand(5007, 0), 1);
    EXPECT_EQ(Playlist().State(), CDBPlaylist::kPlaying);
    EXPECT_FALSE(Commanded(2001));

    // Reads the last four bytes of the state record, so the check does not depend on the fields
    // before them. memcpy is used because those bytes need not be aligned for an integer.
    const auto lastInt = [&] {
        CQMMSG state(1, 4327);
        EXPECT_EQ(service->HandleGetState(&state), 1);
        std::int32_t value = -1;
        std::memcpy(&value, state.Data() + state.DataSize() - 4, 4);
        return value;
    };
    EXPECT_EQ(lastInt(), 114);
    // The value follows the active index: moving it to the ordinary track is enough to turn 114
    // into 0, with no new start.
    Playlist().SetActiveIndex(1);
    EXPECT_EQ(lastInt(), 0);
}

TEST_F(InternetAudioServiceTest, NextAndPrevFollowThePlayOrderAndWrapOnlyWithRepeat) {
    AddItems(3);
    Playlist().SetActiveIndex(2);
    // The order is 0, 1, 2, so nothing follows index 2 without repeat. With repeat the next is 0,
    // and the one before 0 is 2.
    EXPECT_EQ(service->NextPlayIndex(), -1);
    EXPECT_EQ(service->HandleNext(nullptr), 1);
    EXPECT_EQ(Playlist().State(), CDBPlaylist::kStopRequested) << "nothing next: stopped";
    Playlist().SetRepeat(1);
    EXPECT_EQ(service->NextPlayIndex(), 0);
    Playlist().SetActiveIndex(0);
    EXPECT_EQ(service->PrevPlayIndex(), 2);
    Playlist().SetRepeat(0);
    EXPECT_EQ(service->PrevPlayIndex(), -1);

    // Not playing: only the active index moves; playing: the next item is started.
    Playlist().SetState(CDBPlaylist::kStopped);
    EXPECT_EQ(service->HandleNext(nullptr), 1);
    EXPECT_EQ(Playlist().ActiveIndex(), 1);
    EXPECT_TRUE(service->stream->modes.empty());
    Playlist().SetState(CDBPlaylist::kPlaying);
    EXPECT_EQ(service->HandlePrev(), 1);
    EXPECT_EQ(Playlist().ActiveIndex(), 0);
    EXPECT_EQ(service->stream->modes, std::vector<int>{3000});
    EXPECT_EQ(Playlist().State(), CDBPlaylist::kStarting);
    // An active index the order does not hold has no neighbours.
    Playlist().SetActiveIndex(7);
    EXPECT_EQ(service->NextPlayIndex(), -1);
    EXPECT_EQ(service->PrevPlayIndex(), -1);
}

TEST_F(InternetAudioServiceTest, ShuffleVisitsEveryItemOnceAndEitherOrderOfTwoComes) {
    AddItems(1);
    service->ShufflePlayOrder();
    EXPECT_EQ(service->PlayOrder(), std::vector<int>{0});
    AddItems(1);
    std::set<std::vector<int>> seen;
    // Two items have just two orders. If both are equally likely, 200 shuffles all giving the same
    // one has a chance of 2 to the power of -199, so the test does not fail by bad luck. The loop
    // ends once both were seen.
    for (int i = 0; i < 200 && seen.size() < 2; ++i) {
        service->ShufflePlayOrder();
        seen.insert(service->PlayOrder());
    }
    EXPECT_EQ(seen, (std::set<std::vector<int>>{{0, 1}, {1, 0}}));
    // Ten items in all now. Sorting the shuffled order and finding 0 to 9 proves that no index was
    // lost or repeated.
    AddItems(8);
    service->ShufflePlayOrder();
    std::vector<int> order = service->PlayOrder();
    std::sort(order.begin(), order.end());
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

TEST_F(InternetAudioServiceTest, RemovingItemsKeepsTheOrderAndTheActiveItemAndTheLastStopsPlay) {
    AddItems(4);
    // Shuffled, so that removal is checked on an order that need not match the playlist's.
    service->HandlePlaylistCommand(5002, 1);
    std::vector<int> order = service->PlayOrder();
    Playlist().SetActiveIndex(3);
    EXPECT_EQ(service->HandleRemoveItem(1), 1);
    EXPECT_EQ(service->released, std::vector<int>{1});
    // Builds the expected order: the removed index drops out and each higher one moves down by
    // one. For example 2, 1, 3, 0 becomes 2, 3, 0 and then 1, 2, 0. The active index goes from 3
    // to 2 in the same way and still means Track 3.
    std::erase(order, 1);
    for (int& element : order)
        if (element > 1) --element;
    EXPECT_EQ(service->PlayOrder(), order);
    EXPECT_EQ(Playlist().NItems(), 3);
    EXPECT_EQ(Playlist().ActiveIndex(), 2);
    EXPECT_TRUE(Playlist().Item(2)->title == "Track 3");
    // An index past the end is accepted and changes nothing.
    EXPECT_EQ(service->HandleRemoveItem(9), 1);
    EXPECT_EQ(Playlist().NItems(), 3);

    // Three items are left. Removing two keeps the state at stopped, and just the removal of the
    // last one requests a stop.
    service->HandleRemoveItem(0);
    service->HandleRemoveItem(0);
    EXPECT_EQ(Playlist().State(), CDBPlaylist::kStopped);
    service->HandleRemoveItem(0);
    EXPECT_TRUE(service->PlayOrder().empty());
    EXPECT_EQ(Playlist().NItems(), 0);
    EXPECT_EQ(Playlist().State(), CDBPlaylist::kStopRequested);
    EXPECT_EQ(service->TrackRecord(0), nullptr);
}

TEST_F(InternetAudioServiceTest, RemoveAllStopsAndFreesEveryItem) {
    AddItems(3);
    EXPECT_EQ(service->HandleRemoveAll(), 1);
    // Items are released from the front under their original indexes, not as index 0 three times.
    EXPECT_EQ(service->released, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(Playlist().NItems(), 0);
    EXPECT_TRUE(service->PlayOrder().empty());
    EXPECT_EQ(Playlist().State(), CDBPlaylist::kStopRequested);
}

TEST_F(InternetAudioServiceTest, MarkPlaylistTrackMarksTheFirstRecordWithAnotherIdentifier) {
    // This item has no track record and must be passed over, not taken for a differing one.
    service->AddPlaylistItem(CQMString("A"), CQMString("B"), CQMString("No record"), 0);
    service->Add("Same", "id7");
    service->Add("Other", "id8");
    service->Add("Later", "id9");
    CTrackRecord record;
    // Item 1 has the same identifier, so the search goes on to item 2 and marks it. Item 3 differs
    // as well but stays unmarked, because the search ends at the first hit.
    record.text2 = "id7";
    service->MarkPlaylistTrack(record);
    EXPECT_FALSE(Playlist().Item(0)->played);
    EXPECT_FALSE(Playlist().Item(1)->played);
    EXPECT_TRUE(Playlist().Item(2)->played);
    EXPECT_FALSE(Playlist().Item(3)->played);
}

TEST_F(InternetAudioServiceTest, APlayTrackOutsideThePlaylistDoesNothing) {
    AddItems(1);
    // Index 1 is just past the single item. The range is checked before anything is stopped, so a
    // bad index does not interrupt what is playing.
    EXPECT_EQ(service->HandlePlayTrack(1), 1);
    EXPECT_EQ(service->HandlePlayTrack(-1), 1);
    EXPECT_EQ(service->stream->stops, 0);
    EXPECT_TRUE(service->stream->modes.empty());
    EXPECT_EQ(service->HandlePlayTrack(0), 1);
    EXPECT_EQ(service->stream->stops, 1);
    EXPECT_EQ(service->stream->modes, std::vector<int>{3000});
}

TEST_F(InternetAudioServiceTest, ReleasingThePlayerStopsARunningStreamAndConnectingTakesTheSourcesSettings) {
    service->stream->running = true;
    service->ReleasePlayer();
    EXPECT_EQ(service->stream->stops, 1);
    // The first release left the stream not running, so the second has nothing to stop.
    service->ReleasePlayer();
    EXPECT_EQ(service->stream->stops, 1);
    // Repeat is switched on at the player's source before the service connects, and ConnectPlayer
    // carries it over to the playlist.
    recorder->MP3Source().PlaylistCommand(CMP3Source::kRepeatCommand, 1, nullptr);
    service->ConnectPlayer();
    EXPECT_TRUE(Playlist().IsRepeat());
    EXPECT_FALSE(Playlist().IsShuffle());
}

TEST_F(InternetAudioServiceTest, AnErrorReachesTheWaitingPanelAsAnEmptyListOrAsANotice) {
    // The 7, 5 and 9 are hour, minute and second, which the trace must show padded to two digits.
    clock.SetLocalTime({2026, 12, 2, 29, 7, 5, 9, 0});
    service->ReportError(12, CQMString("Station gone"));
    EXPECT_TRUE(Traced("07:05:09 ERROR: Station gone"));
    EXPECT_TRUE(panel.Received().empty()) << "nobody waits";

    service->SetPendingReply(&panel, 1);
    service->ReportError(12, CQMString("Station gone"));
    std::vector<std::unique_ptr<CQMMSG>> lists = Received(4053);
    ASSERT_EQ(lists.size(), 1u);
    EXPECT_EQ(lists[0]->SenderID(), 12);
    // Four bytes hold just the zero count: a waiting panel gets an empty list, without the error
    // text.
    EXPECT_EQ(lists[0]->DataSize(), 4);
    EXPECT_EQ(lists[0]->X_GetInt(), 0);
    // The flag is cleared: the next error is a notice.
    service->ReportError(12, CQMString("Station gone"));
    std::vector<std::unique_ptr<CQMMSG>> notices = Received(5491);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0]->SenderID(), 0x7fff);
    EXPECT_TRUE(notices[0]->GetString() == "Station gone");
    // Received also returns the earlier records, so one list still means that the second error
    // sent none.
    EXPECT_EQ(Received(4053).size(), 1u);
}

TEST_F(InternetAudioServiceTest, TheResponseHeaderGivesItsLengthsOrItsErrorText) {
    int header = -1, content = -1;
    // Without the blank line the header is incomplete, which gives 0 and not an error, so the
    // caller can wait for more bytes.
    EXPECT_EQ(CInternetAudioService::ParseHTTPResponseHeader("HTTP/1.0 200 OK\r\nContent-Length: 12\r\n", &header, &content), 0);
    const char* whole = "HTTP/1.0 200 OK\r\nContent-Length: 12\r\n\r\nbody";
    EXPECT_EQ(CInternetAudioService::ParseHTTPResponseHeader(whole, &header, &content), 1);
    // 17 bytes of status line, 20 of Content-Length line and 2 of blank line make 39; the body is
    // not counted.
    EXPECT_EQ(header, 39);
    EXPECT_EQ(content, 12);
    // The ICY status line is accepted too, and spaces around the number are ignored.
    EXPECT_EQ(CInternetAudioService::ParseHTTPResponseHeader("ICY 200 OK\r\nContent-Length:  7 \r\n\r\n", &header, &content), 1);
    EXPECT_EQ(content, 7);

    struct Case {
        const char* response;
        const char* error;
    };
    // In turn: no status line before the first blank line, a refusal, a 200 that stands behind the
    // header, a length that stands in the body, a negative length, and one too large for an int.
    for (const Case& c : {Case{"\r\n\r\nHTTP/1.0 200 OK\r\n", "Bad response received."},
                          Case{"HTTP/1.0 404 Not Found\r\nServer: x\r\n\r\n", "HTTP/1.0 404 Not Found"},
                          Case{"ICY 401 Service Unavailable\r\n\r\n200 OK", "ICY 401 Service Unavailable"},
                          Case{"HTTP/1.0 200 OK\r\nServer: x\r\n\r\nContent-Length: 5\r\n", "Content-Length tag not found."},
                          Case{"HTTP/1.0 200 OK\r\nContent-Length: -4\r\n\r\n", "Bad Content-Length value."},
                          Case{"HTTP/1.0 200 OK\r\nContent-Length: 99999999999\r\n\r\n", "Bad Content-Length value."}}) {
        try {
            CInternetAudioService::ParseHTTPResponseHeader(c.response, &header, &content);
            // Reports a missing exception without ending the test, so the remaining cases still
            // run.
            ADD_FAILURE() << c.response;
        } catch (CQMString& error) {
            EXPECT_TRUE(error == c.error) << NarrowText(error);
        }
    }
}

TEST_F(InternetAudioServiceTest, TheStopOfTheServiceStopsItsStream) {
    // No track was started here, yet the stop is still passed to the stream.
    service->StopService();
    EXPECT_EQ(service->stream->stops, 1);
}

}  // namespace
}  // namespace netaudiotest
