// The series-2 zone on the simulated server, attached to the link from the house: its queue
// loaded from the server's, transport in the server's order, the reports it follows, the idle
// pass's notices and rewind, and the road from a panel's albums to zone 2 playing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drivers/imergedrv/imerges3000.h"
#include "drivers/imergedrv/tests/xiva2fixture.h"
#include "varkel/runtime/calllog.h"

namespace {

using qmtest::XiVA2Server;

class XiVA2ZoneTest : public qmtest::XiVA2Fixture {
protected:
    XiVA2ZoneTest() {
        components = R"([ { "name": "Zone 1", "type": 5018, "link": "Tomra", "address": 1 },
                          { "name": "Zone 2", "type": 5018, "link": "Tomra", "address": 2 } ])";
    }
    void SetUp() override {
        XiVA2Fixture::SetUp();
        zone1 = Component<CImergeS3000>("Zone 1");
        zone2 = Component<CImergeS3000>("Zone 2");
        ASSERT_TRUE(zone1 && zone2);
        ASSERT_TRUE(Started());
    }
    std::vector<std::string> ZoneBodies(int zone, std::size_t from = 0) {
        return Server([&] { return qmtest::ZoneBodies(server.requests, zone, from); });
    }
    // The zone's transport requests, without the status and entry reads its reports bring.
    std::vector<std::string> Transport(int zone, std::size_t from) {
        std::vector<std::string> bodies = ZoneBodies(zone, from);
        std::erase_if(bodies, [](const std::string& body) { return body.starts_with("$STATUS$") || body.starts_with("$SEARCH$"); });
        return bodies;
    }
    std::size_t NRequests() {
        return Server([&] { return server.requests.size(); });
    }
    // The zone's copy holds the server's whole queue.
    bool Loaded(CImergeS3000* zone, std::size_t n) {
        return PassUntil([&] { return zone->PlayQueue()->Completed() && zone->PlayQueue()->NItems() == static_cast<int>(n); });
    }
    void Report(int zone, const std::string& items) {
        ASSERT_TRUE(wire.Send(XiVA2Server::Frame("$UPDATE$" + items, '0', "qm", zone ? "Z0" + std::to_string(zone) : "server")));
    }

    CImergeS3000* zone1 = nullptr;
    CImergeS3000* zone2 = nullptr;
};

TEST_F(XiVA2ZoneTest, SubscribesAsksForItsQueueAndLoadsIt) {
    EXPECT_EQ(zone2->ProducerName(), CQMString("KEVA TOMRA (Series 2)"));
    for (int zone : {1, 2}) {
        const std::vector<std::string> bodies = ZoneBodies(zone);
        ASSERT_GE(bodies.size(), 4u);
        EXPECT_EQ(std::vector<std::string>(bodies.begin(), bodies.begin() + 4),
                  (std::vector<std::string>{"$STATUS$<UPDATE><EVERY>5<TRACK>ON<MODE>ON", "$STATUS$<UPDATE><PLAY><FLAG>ON",
                                            "$STATUS$<UPDATE><PLAYQUEUE>ON", "$STATUS$<UPDATE><PLAYCURSOR>ON"}));
    }
    // The first idle pass's status reaches the zone as its queue report: zone 1's two entries,
    // and zone 2's empty queue, which stops the loading.
    ASSERT_TRUE(Loaded(zone1, 2));
    EXPECT_EQ(zone1->PlayQueue()->Item(1)->identifier, "32");
    EXPECT_EQ(zone1->PlayQueue()->Item(1)->title, "Something");
    Passes();
    EXPECT_EQ(ZoneBodies(2, 0).size(), 5u);
    EXPECT_EQ(ZoneBodies(2).back(), "$STATUS$<PLAYQUEUE>");
    EXPECT_EQ(zone2->PlayQueue()->NItems(), 0);
    EXPECT_EQ(zone2->PlayQueue()->State(), CDBPlaylist::kStopRequested);
    // The saved zone comes back under its own trace name.
    ASSERT_TRUE(RestartHouse());
    EXPECT_EQ(Component<CImergeS3000>("Zone 2")->ProducerName(), CQMString("Keva Tomra (2)"));
}

TEST_F(XiVA2ZoneTest, AnAlbumAddedWithReplacePlaysInZoneTwoAlone) {
    ASSERT_TRUE(Loaded(zone1, 2));
    const std::size_t before = Records(CDBQuery::kListReply).size();
    zone2->HandleSortRequest(2, 0, 0, 0, &panel, kSink, 0);
    ASSERT_TRUE(PassUntil([&] { return Records(CDBQuery::kListReply).size() > before; }));
    const auto albums = link->FindQuery(2, 0, 0);
    ASSERT_NE(albums, nullptr);
    const int album = albums->Data(1)->m_nMediaID;
    std::vector<int> tracks;
    for (const auto& track : server.tracks)
        if (track.media == album) tracks.push_back(track.id);
    ASSERT_EQ(tracks.size(), 2u);
    zone2->HandleAddSortItem(2, 0, 0, 1, 1);
    ASSERT_TRUE(PassUntil([&] { return Server([&] { return server.zones[2].mode; }) == "PLAY"; }));
    EXPECT_EQ(Server([&] { return server.playQueues[2]; }), tracks);
    // The queue report of the replacement makes the copy anew; the mode report makes its first
    // entry the active one once its details are read.
    ASSERT_TRUE(Loaded(zone2, 2));
    ASSERT_TRUE(PassUntil([&] { return zone2->PlayQueue()->State() == CDBPlaylist::kPlaying; }));
    // The playing entry's details are read first; the next report then makes it the active one.
    Server([&] { return server.ReportPosition(2, 20), 0; });
    ASSERT_TRUE(PassUntil([&] { return zone2->PlayQueue()->Item(0)->mediaId != 0; }));
    Server([&] { return server.ReportPosition(2, 30), 0; });
    ASSERT_TRUE(PassUntil([&] { return zone2->PlayQueue()->ActiveIndex() == 0 && zone2->SelectedTrack() == std::to_string(tracks[0]); }));
    const CDBPlaylistItem first = *zone2->PlayQueue()->Item(0);
    EXPECT_EQ(first.mediaId, album);
    EXPECT_GT(first.timeMs, 0);
    EXPECT_EQ(zone2->PlayQueue()->NowPlayingID(), album);
    EXPECT_GT(zone2->PlayQueue()->PlayPCT(), 0);
    // Artwork is asked for once for the album playing.
    Passes();
    Server([&] { return server.ReportPosition(2, 40), 0; });
    Passes();
    EXPECT_EQ(CCallLog::Count("NotifyNeedArtwork(" + std::to_string(zone2->ID())), 1);
    // Zone 1 is untouched.
    EXPECT_EQ(Server([&] { return server.playQueues[1]; }), (std::vector<int>{31, 32}));
    EXPECT_EQ(zone1->PlayQueue()->NItems(), 2);
    EXPECT_NE(zone1->PlayQueue()->State(), CDBPlaylist::kPlaying);
    for (const std::string& body : ZoneBodies(1)) EXPECT_EQ(body.find("$REPLACE$"), std::string::npos);
}

TEST_F(XiVA2ZoneTest, PlayTrackStopsUnshufflesSkipsPlaysAndReshuffles) {
    Server([&] { return server.playQueues[1] = {30, 31, 32, 33, 34}, server.zones[1].version = 4, 0; });
    Report(1, "<PLAYQUEUE><VERSION>4<TOTAL>5");
    ASSERT_TRUE(Loaded(zone1, 5));
    CDBPlaylist& queue = *zone1->PlayQueue();
    queue.SetActiveIndex(1);
    queue.SetState(CDBPlaylist::kPlaying);
    queue.SetShuffle(1);
    std::size_t from = NRequests();
    ASSERT_EQ(zone1->HandlePlayTrack(3), 1);
    ASSERT_TRUE(PassUntil([&] { return link->NCommands() == 0 && Transport(1, from).size() == 5; }));
    EXPECT_EQ(Transport(1, from), (std::vector<std::string>{"$STOP$", "$PLAY$<FLAG><RANDOM>OFF", "$SELECT$<TRACK><SKIP>2",
                                                             "$PLAY$", "$PLAY$<FLAG><RANDOM>ON"}));
    EXPECT_EQ(queue.ActiveIndex(), 3);
    // One back, without shuffle: a stop before the skip.
    queue.SetShuffle(0);
    from = NRequests();
    ASSERT_EQ(zone1->HandlePlayTrack(2), 1);
    ASSERT_TRUE(PassUntil([&] { return link->NCommands() == 0 && Transport(1, from).size() == 4; }));
    EXPECT_EQ(Transport(1, from), (std::vector<std::string>{"$STOP$", "$STOP$", "$SELECT$<TRACK><SKIP>-1", "$PLAY$"}));
    EXPECT_EQ(zone1->HandlePlayTrack(9), 0);
}

TEST_F(XiVA2ZoneTest, ReportsMoveTheQueuesStateAndFlags) {
    ASSERT_TRUE(Loaded(zone1, 2));
    CDBPlaylist& queue = *zone1->PlayQueue();
    // STOP keeps the queue, UNSET empties it; a zone 0 report is every zone's.
    Report(1, "<MODE>STOP<ID>31<POS>0000:00:05");
    ASSERT_TRUE(PassUntil([&] { return Traced(".MODE_STOP  zone 1"); }));
    EXPECT_EQ(queue.NItems(), 2);
    Report(0, "<PLAY><FLAG><RANDOM>ON<REPEAT>OFF");
    ASSERT_TRUE(PassUntil([&] { return queue.IsShuffle() && zone2->PlayQueue()->IsShuffle(); }));
    Report(2, "<PLAY><FLAG><RANDOM>OFF<REPEAT>ON");
    ASSERT_TRUE(PassUntil([&] { return zone2->PlayQueue()->IsRepeat() && !zone2->PlayQueue()->IsShuffle(); }));
    EXPECT_TRUE(queue.IsShuffle());
    EXPECT_FALSE(queue.IsRepeat());
    // An entry whose length is unknown yet: no percent.
    CDBPlaylistItem item = *queue.Item(0);
    item.timeMs = 0;
    item.mediaId = 5;
    queue.SetItem(0, item);
    queue.SetActiveIndex(0);
    Report(1, "<MODE>PLAY<ID>31<POS>0000:01:00");
    ASSERT_TRUE(PassUntil([&] { return queue.State() == CDBPlaylist::kPlaying; }));
    EXPECT_EQ(queue.PlayPCT(), 0);
    Report(1, "<MODE>PAUSE<ID>31<POS>0000:01:00");
    ASSERT_TRUE(PassUntil([&] { return queue.State() == CDBPlaylist::kPaused; }));
    Report(1, "<MODE>UNSET<ID><POS>0000:00:00");
    ASSERT_TRUE(PassUntil([&] { return queue.NItems() == 0; }));
    EXPECT_EQ(queue.State(), CDBPlaylist::kStopRequested);
    // A new version with no entries: empty and stopped, and no more loading.
    Server([&] { return server.playQueues[1].clear(), 0; });
    Report(1, "<PLAYQUEUE><VERSION>9<TOTAL>0");
    ASSERT_TRUE(PassUntil([&] { return Traced("<VERSION>9<TOTAL>0~") && !link->IsBusy(); }));
    const std::size_t from = NRequests();
    Passes();
    for (const std::string& body : ZoneBodies(1, from)) EXPECT_NE(body.rfind("$SEARCH$<PLAYQUEUE>", 0), 0u);
    EXPECT_EQ(queue.NItems(), 0);
    EXPECT_EQ(queue.State(), CDBPlaylist::kStopRequested);
}

TEST_F(XiVA2ZoneTest, TheQueuesNoticeWaitsFiveSecondsAndTenAboveAThousandItems) {
    ASSERT_TRUE(Loaded(zone1, 2));
    const std::string notice = "PlaylistChanged(" + std::to_string(zone1->ID()) + ")";
    // The first status changed the queue: told once the five seconds are over.
    Passes();
    EXPECT_EQ(CCallLog::Count(notice), 0);
    Advance(5001);
    ASSERT_TRUE(PassUntil([&] { return CCallLog::Count(notice) == 1; }));
    // A long queue waits twice as long.
    Report(1, "<PLAYQUEUE><VERSION>77<TOTAL>1001");
    ASSERT_TRUE(PassUntil([&] { return Traced("<VERSION>77<TOTAL>1001~") && zone1->PlayQueue()->Completed(); }));
    for (int i = 0; i < 1001; ++i) zone1->PlayQueue()->AddItem("", "", "", 0);
    Advance(5001);
    Passes();
    EXPECT_EQ(CCallLog::Count(notice), 1);
    Advance(5000);
    ASSERT_TRUE(PassUntil([&] { return CCallLog::Count(notice) == 2; }));
    // An empty queue is told at once.
    zone1->HandleRemoveAll();
    ASSERT_TRUE(PassUntil([&] { return CCallLog::Count(notice) == 3; }));
}

TEST_F(XiVA2ZoneTest, AQueueThatRanOutIsRewoundAfterThreeAndAHalfSeconds) {
    Server([&] { return server.playQueues[1] = {30, 31, 32}, server.zones[1].version = 4, server.zones[1].cursor = 2, 0; });
    Report(1, "<PLAYQUEUE><VERSION>4<TOTAL>3");
    ASSERT_TRUE(Loaded(zone1, 3));
    CDBPlaylist& queue = *zone1->PlayQueue();
    CDBPlaylistItem last = *queue.Item(2);
    last.timeMs = 182000;
    last.mediaId = 21;
    queue.SetItem(2, last);
    queue.SetActiveIndex(2);
    queue.SetState(CDBPlaylist::kPlaying);
    Report(1, "<MODE>PLAY<ID>32<POS>0000:03:01");
    ASSERT_TRUE(PassUntil([&] { return zone1->SelectedTrack() == "32"; }));
    Report(1, "<MODE>STOP<ID>32<POS>0000:03:02");
    ASSERT_TRUE(PassUntil([&] { return Traced(". PlayQueue finished"); }));
    const std::size_t from = NRequests();
    Advance(3000);
    Passes();
    EXPECT_TRUE(ZoneBodies(1, from).empty());
    Advance(501);
    ASSERT_TRUE(PassUntil([&] { return queue.ActiveIndex() == 0; }));
    EXPECT_EQ(ZoneBodies(1, from), std::vector<std::string>{"$SELECT$<TRACK><SKIP>-2"});
    EXPECT_EQ(zone1->SelectedTrack(), "30");
    EXPECT_EQ(Server([&] { return server.zones[1].cursor; }), 0);
}

TEST_F(XiVA2ZoneTest, PanelRequestsReachTheLink) {
    ASSERT_TRUE(Loaded(zone1, 2));
    ASSERT_NE(Browse(6, 0, 0), nullptr);
    // "Party" and "Quiet": a new name between them goes first once Party is left out.
    int position = -1;
    zone1->HandleRenamePlaylist(0, "Rock", &position);
    EXPECT_EQ(position, 1);
    ASSERT_TRUE(PassUntil([&] { return Count("$RENAME$") == 1; }));
    EXPECT_EQ(Bodies("$RENAME$")[0], "$RENAME$<PLAYLIST><ID>40<VERSION>3<NAME>Rock<OVERWRITE>");
    ASSERT_NE(Browse(6, 0, 0), nullptr);
    zone1->HandleRenamePlaylist(1, "apple", &position);
    EXPECT_EQ(position, 0);
    std::size_t from = NRequests();
    zone1->HandleNext();
    zone1->HandlePrev();
    for (int command : {5006, 5007, 5008, 5003}) zone1->HandlePlaylistCommand(command, 1);
    ASSERT_TRUE(PassUntil([&] { return ZoneBodies(1, from).size() == 8; }));
    EXPECT_EQ(ZoneBodies(1, from), (std::vector<std::string>{"$SELECT$<TRACK><SKIP>1", "$STOP$", "$SELECT$<TRACK><SKIP>-1", "$PLAY$",
                                                             "$STOP$", "$PAUSE$", "$PLAY$", "$PLAY$<FLAG><REPEAT>ON"}));
    // An entry's details for a panel: the link's play-queue query of the zone and position.
    EXPECT_EQ(zone1->HandleGetPlaylistItem(1, &panel, kSink), 1);
    ASSERT_TRUE(PassUntil([&] { return Count("$SEARCH$<TRACK><ID>32<FULL>") >= 1; }));
    EXPECT_EQ(ZoneBodies(1, from).back(), "$SEARCH$<TRACK><ID>32<FULL>");
    from = NRequests();
    zone1->HandleRemoveAll();
    ASSERT_TRUE(PassUntil([&] { return Server([&] { return server.playQueues[1].empty(); }); }));
    EXPECT_EQ(zone1->PlayQueue()->NItems(), 0);
}

}  // namespace
