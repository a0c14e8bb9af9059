// The XiVA3 audio player on the simulated third-generation server: the zone's state and cursor
// followed from the link's messages, transport and infra-red keys, the server link's services,
// and the "PlayQueue" worker's reads, adds and removals, from the panels' calls to the server's
// queue and back into the zone's copy.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "drivers/imergedrv/imergemsaudio.h"
#include "drivers/imergedrv/imergemsplayqueue.h"
#include "drivers/imergedrv/tests/xiva3fixture.h"
#include "varkel/house/eventserver.h"
#include "varkel/runtime/calllog.h"

namespace {

using qmtest::XiVA3Server;

// Plays two zones, 1 and 3, against one server link, with each zone's worker editing the server's
// queue and keeping a copy of it. A test fills the server's queue, starts the house, calls a zone
// as a panel would and waits for quiet before it compares the requests, the server's queue and the
// zone's copy. The clock moves only when a test advances it, so work that contains pauses needs a
// wait that steps the clock. The constant is the beginning of the request by which a worker reads
// the queue, used to count or hold those reads.
constexpr const char* kWorkerQueueSet = "$DATASET$<CREATE><QUERY>TYPE PLAYQUEUE<COLKEYS>SELECTEDTYPE|NAME|GUID|CONTENT.GUID";

class XiVA3AudioTest : public qmtest::XiVA3Fixture {
protected:
    // The text starts with a comma and has no brackets because it continues a component list
    // instead of being one.
    XiVA3AudioTest() {
        components = R"(, { "name": "Audio 1", "type": 5021, "link": "LYF", "address": 1 },
                          { "name": "Audio 3", "type": 5021, "link": "LYF", "address": 3 })";
    }
    // Zone 1's queue a single track and a two-track album, then the house up.
    void StartWithQueue() {
        // The queue has to be there before the house starts: the zones read it at the first
        // connect, and a change made quietly on the server later would not reach the copy.
        Server([&] {
            server.Enqueue(1, "TA1.1");
            server.Enqueue(1, "A3");
            return 0;
        });
        Start();
    }
    // The house up, both zones' first reads done.
    void Start() {
        // The components can be looked up only after the load, and Idle() uses both pointers.
        // Waiting for quiet here keeps the zones' first reads out of what a test counts later.
        ASSERT_TRUE(Load(CImergeMSInterface::kModeServer, {}));
        zone1 = Component<CImergeMSAudio>("Audio 1");
        zone3 = Component<CImergeMSAudio>("Audio 3");
        ASSERT_TRUE(zone1 && zone3);
        ASSERT_TRUE(Started());
        ASSERT_TRUE(Idle());
    }
    // No work waits in either zone or on the link; with a step, the clock moves on meanwhile
    // for the worker's pauses, while the link waits for no answer (unless told to move it then
    // too, for a server that stays silent). A long edit takes many passes.
    // The link's thread may still be sending a command it took, so quiet means unchanged over a
    // few passes, the server's requests included.
    bool Idle(std::uint32_t step = 0, bool always = false) {
        // Both values live outside the rounds, so a wait that gives up is continued by the next
        // one instead of beginning again.
        std::size_t requests = 0;
        int quiet = 0;
        for (int round = 0; round < 20; ++round)
            if (PassUntil([&] {
                    // Time moved while the link waits for an answer would use up its time limit
                    // and turn a slow reply into a failure, so that happens only when the caller
                    // asks for it.
                    if (step && (always || !link->IsBusy())) Advance(step);
                    const bool idle = zone1->NWorkItems() == 0 && zone3->NWorkItems() == 0 && link->NCommands() == 0 && !link->IsBusy();
                    const std::size_t now = NRequests();
                    // Ten checks in a row must find no work and an unchanged request count; one
                    // new request sets the count back to zero.
                    quiet = idle && now == requests ? quiet + 1 : 0;
                    requests = now;
                    return quiet >= 10;
                }))
                return true;
        return false;
    }
    // The step is in milliseconds. A pass with a busy link leaves the clock alone unless always is
    // set.
    bool IdleWithClock(std::uint32_t step = 50, bool always = false) { return Idle(step, always); }
    std::vector<std::string> ZoneBodies(int zone, std::size_t from = 0) {
        return Server([&] { return qmtest::ZoneBodies(server.requests, zone, from); });
    }
    // Taken before an action, the number marks where the action's requests begin, and ZoneBodies()
    // is then given it as its starting point.
    std::size_t NRequests() {
        return Server([&] { return server.requests.size(); });
    }
    static std::vector<std::string> Titles(CImergeMSAudio* zone) {
        std::vector<std::string> titles;
        for (int i = 0; i < zone->PlayQueue()->NItems(); ++i) titles.push_back(zone->PlayQueue()->Item(i)->title);
        return titles;
    }
    // A report of the zone's player, as its subscriptions bring them, and its handling.
    void Report(int zone, const std::string& items) {
        // The end of the handling is recognised by one more trace mark, so the count is taken
        // before sending. After this helper returns, a test may check the zone directly. Zone 0
        // addresses the report to the server instead of one zone.
        const int before = TraceCount("....\n");
        ASSERT_TRUE(wire.Send(XiVA3Server::Frame(zone ? "Z0" + std::to_string(zone) : "server", "audio", '0', "$UPDATE$" + items)));
        ASSERT_TRUE(PassUntil([&] { return TraceCount("....\n") > before; }));
    }
    // Counts the runs of both zones together, which is why a plain start already gives two.
    int Reads() const { return TraceCount("CReadCurrentPlayQueue::ExecuteProc"); }
    // The tracks in playing order. The selection each belongs to is dropped, so an album and its
    // tracks queued singly look the same here.
    std::vector<std::string> ServerQueue(int zone) {
        return Server([&] {
            std::vector<std::string> tracks;
            for (const auto& [selection, track] : server.playQueues[zone]) tracks.push_back(track);
            return tracks;
        });
    }
    // The index of the entry with that name in the server link's list.
    int IndexOf(const CImergeInterface::QueryPtr& list, const std::string& name) {
        // The row is what the zone's add calls take as their index. A null list and a missing name
        // both give -1, which the tests rule out before using it where it matters.
        for (int i = 0; list && i < list->NData(); ++i)
            if (list->Data(i)->Name() == name) return i;
        return -1;
    }

    // Both are null until Start(), or a test itself, looks them up after loading the house.
    CImergeMSAudio* zone1 = nullptr;
    CImergeMSAudio* zone3 = nullptr;
};

TEST_F(XiVA3AudioTest, TheFirstConnectReadsTheQueueIntoTheCopyAndReconnectsDoNot) {
    Server([&] {
        server.Enqueue(1, "TA1.1");
        server.Enqueue(1, "A3");
        server.zones[1].selection = 2;
        server.zones[1].line = 2;
        return 0;
    });
    Start();
    EXPECT_EQ(zone1->ProducerName(), CQMString("KEVA LYF Audio(1)"));
    EXPECT_EQ(zone3->ProducerName(), CQMString("KEVA LYF Audio(3)"));
    EXPECT_EQ(Reads(), 2);
    CDBPlaylist& queue = *zone1->PlayQueue();
    ASSERT_EQ(Titles(zone1), (std::vector<std::string>{"Dancing Queen", "Help!", "The Night Before"}));
    // The key joins selection and line: 1 * 65536 + 1 is 65537, and the album's second track gives
    // 2 * 65536 + 2. A selection of a single track has no track GUID, while the tracks of an album
    // share the selection GUID and carry their own.
    EXPECT_EQ(queue.Item(0)->key, 65537);
    EXPECT_EQ(queue.Item(0)->trackGuid, "");
    EXPECT_EQ(queue.Item(2)->key, 2 * 65536 + 2);
    EXPECT_EQ(queue.Item(2)->trackGuid, "TA3.2");
    EXPECT_EQ(queue.Item(2)->selectionGuid, queue.Item(1)->selectionGuid);
    EXPECT_EQ(queue.Item(0)->artist, "Abba");
    EXPECT_EQ(queue.Item(0)->timeMs, 192000);
    EXPECT_EQ(queue.ActiveIndex(), 2);
    EXPECT_EQ(zone1->SelectionNumber(), 2);
    EXPECT_EQ(zone1->TrackNumber(), 2);
    EXPECT_EQ(link->AVMode(1), 1);
    EXPECT_EQ(zone3->PlayQueue()->NItems(), 0);
    // The worker's data sets are gone from the server.
    EXPECT_EQ(Count("$DATASET$<DESTROY>"), Count("$DATASET$<CREATE>") - 4);
    wire.DropConnection();
    // The second reset shows that the link is up again. The copy survives a lost connection, so
    // the number of reads has to stay at two.
    ASSERT_TRUE(PassUntil([&] { return Count("$PING$<RESET>") == 2 && link->NCommands() == 0; }));
    ASSERT_TRUE(Idle());
    Passes();
    EXPECT_EQ(Reads(), 2);
}

TEST_F(XiVA3AudioTest, ThePlayStateIsFollowedOnlyInAudioMode) {
    Start();
    struct Case {
        const char* value;
        int audio;
        int state;
        int percent;
        bool shuffle;
        bool repeat;
    } cases[] = {
        {"PLAY|30|170|200|OFF|ON", 1, CDBPlaylist::kPlaying, 15, false, true},
        {"PLAY|30|170|200|OFF|ON", 0, CDBPlaylist::kStopped, 50, true, false},
        {"PAUSE|10|0|0|ON|OFF", 1, CDBPlaylist::kPaused, 0, true, false},
        {"STOP|300|0|200|ON|ON", 1, CDBPlaylist::kStopRequested, 100, true, true},
        {"SEEK|100|100|200|OFF|OFF", 1, CDBPlaylist::kStopped, 50, false, false},
        // Fewer than six values change nothing.
        {"PLAY|30|170|200|OFF", 1, CDBPlaylist::kStopped, 50, true, false},
    };
    // The expected values follow from position over duration: 30 of 200 is 15 percent, 300 of 200
    // is held at 100, and a duration of 0 gives 0. An unknown mode leaves the state but still
    // brings the percent and the flags.
    CDBPlaylist& queue = *zone1->PlayQueue();
    for (const Case& c : cases) {
        link->SetAVMode(1, c.audio);
        // These settings are put back before every report, so a case that must change nothing is
        // recognised by finding stopped, 50, shuffle on and repeat off again.
        queue.SetState(CDBPlaylist::kStopped);
        queue.PlayPCT(50);
        queue.SetShuffle(1);
        queue.SetRepeat(0);
        Report(1, std::string("<WATCH><PROPERTY>Mode|PositionSecs|RemainingSecs|DurationSecs|Random|Repeat<VALUE>") + c.value);
        EXPECT_EQ(queue.State(), c.state) << c.value;
        EXPECT_EQ(queue.PlayPCT(), c.percent) << c.value;
        EXPECT_EQ(queue.IsShuffle(), c.shuffle) << c.value;
        EXPECT_EQ(queue.IsRepeat(), c.repeat) << c.value;
    }
    EXPECT_TRUE(Traced(". audio MODE_PLAY  30 / 200"));
    // Playing turns the zone to audio; a report for zone 3 leaves zone 1 alone.
    link->SetAVMode(1, 1);
    // Zone 3 must be in audio mode, or its report would be ignored like that of the second case.
    // The values are taken by their place, since six of them are accepted although only one
    // property is named.
    zone3->SetAudioMode(1);
    queue.SetState(CDBPlaylist::kStopped);
    Report(3, "<WATCH><PROPERTY>Mode<VALUE>PLAY|1|1|2|OFF|OFF");
    EXPECT_EQ(queue.State(), CDBPlaylist::kStopped);
    EXPECT_EQ(zone3->PlayQueue()->State(), CDBPlaylist::kPlaying);
    EXPECT_EQ(link->AVMode(3), 1);
    // No selected track empties the queue and the zone's mode.
    Server([&] { return server.Enqueue(1, "TA1.2"), 0; });
    // The track was queued behind the zone's back, so a read is requested to have something in the
    // copy that the next report can empty.
    zone1->QueueWorkItem(std::make_unique<CReadCurrentPlayQueue>());
    ASSERT_TRUE(Idle());
    ASSERT_EQ(queue.NItems(), 1);
    Report(1, "<WATCH><PROPERTY>Mode<VALUE>UNSET|0|0|0|OFF|OFF");
    EXPECT_EQ(queue.NItems(), 0);
    EXPECT_EQ(queue.State(), CDBPlaylist::kStopRequested);
    EXPECT_EQ(link->AVMode(1), 0);
}

TEST_F(XiVA3AudioTest, QueueAndCursorReportsMoveTheCopyOrHaveItReadAgain) {
    StartWithQueue();
    CDBPlaylist& queue = *zone1->PlayQueue();
    ASSERT_EQ(queue.NItems(), 3);
    // A cursor report names its selection by number, GUID and type. The GUID is taken from the
    // copy, so that the first report agrees with it and needs no read.
    const std::string album = queue.Item(1)->selectionGuid;
    const int reads = Reads();
    // A cursor move makes its item active and playing.
    Report(1, "<DATASET><LINE><PLAYCURSOR><CURRSELECTION>2|" + album + "|AudioSel<CURRLINE>2|Main.AudioTrack");
    EXPECT_EQ(queue.ActiveIndex(), 2);
    EXPECT_EQ(queue.NowPlayingID(), queue.Item(2)->mediaId);
    EXPECT_TRUE(Traced(". PLAYCURSOR The Night Before"));
    ASSERT_TRUE(Idle());
    // The place and the GUID both match an entry, so moving the active item is enough and the
    // server is not asked.
    EXPECT_EQ(Reads(), reads);
    // The same place with another selection GUID: read again.
    Report(1, "<DATASET><LINE><PLAYCURSOR><CURRSELECTION>2|Q1|AudioSel<CURRLINE>2|Main.AudioTrack");
    ASSERT_TRUE(Idle());
    EXPECT_EQ(Reads(), reads + 1);
    // A cursor without its values leaves the numbers.
    const int selection = zone1->SelectionNumber();
    const int track = zone1->TrackNumber();
    Report(1, "<DATASET><LINE><PLAYCURSOR>");
    EXPECT_EQ(zone1->SelectionNumber(), selection);
    EXPECT_EQ(zone1->TrackNumber(), track);
    // A changed row count and a disc in the tray are read again.
    Report(1, "<DATASET><ROWCOUNT>2<PLAYCURSOR><CURRSELECTION>2|" + album + "|AudioSel<CURRLINE>2|Main.AudioTrack");
    ASSERT_TRUE(Idle());
    // The reports are made up and the server's queue is unchanged, so the count of reads is what
    // tells that the zone reacted.
    EXPECT_EQ(Reads(), reads + 2);
    EXPECT_TRUE(Traced(". PlayQueue has changed, 2 tracks"));
    Report(1, "<DATASET><LINE><PLAYCURSOR><CURRSELECTION>1|CD1|CdSel<CURRLINE>1|Tray1.AudioTrack");
    ASSERT_TRUE(Idle());
    EXPECT_EQ(Reads(), reads + 3);
    EXPECT_TRUE(Traced(". PlayQueue has changed, CD in Tray"));
    // The library's data set changes are told by every player; an empty queue empties the copy.
    Report(0, "<DATASET><ROWCOUNT>40");
    // Both zones receive the report addressed to the server, so the trace appears twice.
    EXPECT_EQ(TraceCount(". Audio Database has changed"), 2);
    queue.SetChangeMark(false);
    Report(1, "<DATASET><ROWCOUNT>0");
    EXPECT_EQ(queue.NItems(), 0);
    EXPECT_EQ(queue.ActiveIndex(), 0);
    EXPECT_EQ(link->AVMode(1), 0);
    EXPECT_TRUE(Traced(". PlayQueue Empty"));
}

TEST_F(XiVA3AudioTest, TransportPlayTrackAndRemovalGoToTheZone) {
    StartWithQueue();
    CDBPlaylist& queue = *zone1->PlayQueue();
    const std::string single = queue.Item(0)->selectionGuid;
    const std::string album = queue.Item(1)->selectionGuid;
    const std::size_t from = NRequests();
    struct Case {
        int command;
        int value;
        int state;
    } cases[] = {{5002, 1, 0}, {5003, 0, 0}, {5005, 0, 0}, {5006, 0, CDBPlaylist::kStopRequested}, {5007, 0, CDBPlaylist::kPaused},
                 {5008, 0, CDBPlaylist::kPlaying}, {5009, 0, 0}, {5004, 0, 0}};
    // A state of 0 means that it is not checked. Where one is given, the copy must show it at
    // once, before the server has answered.
    for (const Case& c : cases) {
        EXPECT_EQ(zone1->HandlePlaylistCommand(c.command, c.value), 1);
        if (c.state) {
            EXPECT_EQ(queue.State(), c.state) << c.command;
        }
    }
    ASSERT_TRUE(Idle());
    // Seven requests for eight commands: 5004 is accepted but sends nothing to the zone.
    EXPECT_EQ(ZoneBodies(1, from), (std::vector<std::string>{"$PLAY$<FLAG><RANDOM>ON", "$PLAY$<FLAG><REPEAT>OFF",
                                                             "$NAVIGATE$<COMMAND>Previous", "$NAVIGATE$<COMMAND>Stop",
                                                             "$NAVIGATE$<COMMAND>Pause", "$NAVIGATE$<COMMAND>Play",
                                                             "$NAVIGATE$<COMMAND>Next"}));
    EXPECT_TRUE(Server([&] { return server.zones[1].random; }));
    const std::size_t played = NRequests();
    EXPECT_EQ(zone1->HandlePlayTrack(2), 1);
    // The copy jumps to the chosen track within the call. The request names the track only for an
    // album; a selection of one track is played by its selection alone.
    EXPECT_EQ(queue.ActiveIndex(), 2);
    EXPECT_EQ(queue.PlayPCT(), 2);
    EXPECT_EQ(zone1->SelectionNumber(), 2);
    EXPECT_EQ(zone1->TrackNumber(), 2);
    // The server's cursor report comes back before the next.
    ASSERT_TRUE(Idle());
    EXPECT_EQ(zone1->HandlePlayTrack(0), 1);
    ASSERT_TRUE(Idle());
    // Index 9 lies beyond the three entries, so the call gives 0, leaves an assertion in the log
    // and sends nothing.
    EXPECT_EQ(zone1->HandlePlayTrack(9), 0);
    EXPECT_TRUE(Asserted("imergeMSaudio", 528));
    ASSERT_TRUE(Idle());
    EXPECT_EQ(ZoneBodies(1, played), (std::vector<std::string>{"$PLAY$<PLAYQUEUE><SELECTION>" + album + "<TRACK>TA3.2",
                                                               "$PLAY$<PLAYQUEUE><SELECTION>" + single}));
    // Entry 1 is the first track of the album. Its track GUID goes with the selection, so the
    // other track stays in the queue.
    EXPECT_EQ(zone1->HandleRemoveItem(1), 1);
    ASSERT_TRUE(Idle());
    EXPECT_EQ(Bodies("$REMOVE$"), std::vector<std::string>{"$REMOVE$<PLAYQUEUE><SELECTION>" + album + "<TRACK>TA3.1"});
    EXPECT_EQ(ServerQueue(1), (std::vector<std::string>{"TA1.1", "TA3.2"}));
    EXPECT_EQ(zone1->HandleRemoveItem(7), 1);
}

TEST_F(XiVA3AudioTest, InfraRedKeysCarryTheZoneCodesAndTheCommandsAreRegisteredInOrder) {
    Start();
    struct Case {
        int zone;
        int command;
        const char* body;
    } cases[] = {{2, 1344, "$IR$<NEC>619ED926"}, {1, 1442, "$IR$<NEC>609FEF10"}, {7, 1388, "$IR$<NEC>76897F80"},
                 {1, 1389, "$IR$<NEC>708F807F"}, {8, 1344, nullptr},           {1, 1349, nullptr}};
    for (const Case& c : cases) {
        // One player is given each zone number in turn, since the code it sends depends on it. A
        // null body stands for a zone or command that must send nothing.
        zone3->SetDeviceNetID(c.zone);
        const int before = Count("$IR$");
        zone3->ExecuteCommand(c.command);
        ASSERT_TRUE(Idle());
        if (!c.body) {
            EXPECT_EQ(Count("$IR$"), before) << c.zone << " " << c.command;
            continue;
        }
        EXPECT_EQ(Bodies("$IR$").back(), c.body);
        // The keys go to the destination of the version request, which is the server and not the
        // zone.
        EXPECT_EQ(Server([&] { return server.requests.back().destination; }), Server([&] {
                      for (const auto& r : server.requests)
                          if (r.body.starts_with("$VERSION$")) return r.destination;
                      return std::string();
                  }));
    }
    // Both zones register the same kind of entries, so they are filtered by owner. The comparison
    // is of whole lists, so a command that changes its place fails the test as well as a missing
    // one.
    std::vector<int> registered;
    for (const CEventServer::CEntry& entry : CEventServer::Entries())
        if (entry.kind == CEventServer::kCommand && entry.ownerID == zone1->ID()) registered.push_back(entry.number);
    const std::vector<int> expected = {1604, 1290, 1300, 1301, 1302, 1303, 1375, 1376, 1420, 1344, 1345, 1346,
                                       1347, 1348, 1421, 1422, 1423, 1424, 1383, 1384, 1425, 1431, 1432, 1433,
                                       1434, 1435, 1436, 1437, 1438, 1439, 1430, 1440, 1441, 1442, 1388, 1389};
    EXPECT_EQ(registered, expected);
}

TEST_F(XiVA3AudioTest, TheServerLinkIsFoundAgainAfterAModeChangeAndServesThePlaylists) {
    Start();
    EXPECT_EQ(zone1->ServerLink(), link);
    EXPECT_TRUE(Traced("> Found LYF Server"));
    ASSERT_NE(Browse(6, 0, 0), nullptr);
    // The new playlist's row is returned here and is used further down to delete it, through the
    // other zone, since both work on the same link.
    int created = -1;
    EXPECT_EQ(zone1->HandleCreatePlaylist("Road", &created), 1);
    EXPECT_TRUE(PassUntil([&] { return Count("$CREATE$<PLAYLIST>") == 1; }));
    // Leaving server mode takes the link from both zones at once, and they find it again when the
    // mode returns.
    link->SetConfigDropList(CImergeMSInterface::kModeClient);
    EXPECT_EQ(zone1->ServerLink(), nullptr);
    EXPECT_EQ(zone3->ServerLink(), nullptr);
    // Without a server link the services do nothing and report success.
    int position = -1;
    EXPECT_EQ(zone1->HandleCreatePlaylist("Lost", &position), 1);
    EXPECT_EQ(position, -1);
    EXPECT_EQ(zone1->HandleDeletePlaylist(0), 1);
    EXPECT_EQ(zone1->HandleRenamePlaylist(0, "x", nullptr), 1);
    EXPECT_EQ(zone1->HandleAddSortItemToPlaylist(0, 5, 0, 0, 0), 1);
    EXPECT_EQ(zone1->HandlePlaylistItemOperation(0, 0, 0), 1);
    EXPECT_EQ(zone1->HandleSortRequest(2, 0, 0, 0, &panel, kSink, 0), 1);
    // Artwork differs from the calls above: without a server link it gives 0 and not 1.
    EXPECT_EQ(zone1->HandleGetAlbumArt("x.jpg", "", "", 0, 5), 0);
    Passes();
    EXPECT_EQ(Count("$CREATE$<PLAYLIST>"), 1);
    EXPECT_EQ(Count("$DELETE$"), 0);
    link->SetConfigDropList(CImergeMSInterface::kModeServer);
    EXPECT_EQ(zone3->ServerLink(), link);
    // The delete names a row of the playlists' list, which the link reads again when a slow server
    // let the create's own reading of it run out.
    ASSERT_NE(Browse(6, 0, 0), nullptr);
    EXPECT_EQ(zone3->HandleDeletePlaylist(created), 1);
    ASSERT_TRUE(Idle());
    // The server logs what it takes on its own thread: the delete may come a pass after the link is idle.
    EXPECT_TRUE(PassUntil([&] { return Count("$DELETE$<PLAYLIST>") == 1; })) << Count("$DELETE$<PLAYLIST>");
}

TEST_F(XiVA3AudioTest, AnAlbumAddedWithReplaceFillsTheZonesQueueAndPlaysItsFirstTrack) {
    // The queue is not empty to begin with, so the test shows that the old track is gone and not
    // merely followed by the new ones.
    Server([&] { return server.Enqueue(3, "TA5.1"), 0; });
    Start();
    ASSERT_EQ(zone3->PlayQueue()->NItems(), 1);
    // The panel browses the albums and one album's tracks through the zone.
    auto browse = [&](int type, int p1) {
        const int before = Records(CDBQuery::kListReply, panel);
        zone3->HandleSortRequest(type, p1, 0, 0, &panel, kSink, 0);
        return PassUntil([&] { return Records(CDBQuery::kListReply, panel) > before; });
    };
    ASSERT_TRUE(browse(2, 0));
    const int abbey = IndexOf(link->FindQuery(2, 0, 0), "Abbey Road");
    ASSERT_GE(abbey, 0);
    ASSERT_TRUE(browse(12, abbey));
    const std::size_t from = NRequests();
    EXPECT_EQ(zone3->HandleAddSortItem(2, 0, -1, abbey, 1), 1);
    ASSERT_TRUE(IdleWithClock(100));
    const std::vector<std::string> bodies = ZoneBodies(3, from);
    // Status, stop, destroy, replace and play make five, and the eleven appends bring it to
    // sixteen. The subscription is taken off before the edits and renewed after them, and play
    // follows the first track without waiting for the rest.
    ASSERT_GE(bodies.size(), 16u);
    EXPECT_EQ(bodies[0], "$STATUS$<PLAYQUEUE>");
    EXPECT_EQ(bodies[1], "$NAVIGATE$<COMMAND>Stop");
    EXPECT_EQ(bodies[2], "$DATASET$<DESTROY>");
    EXPECT_EQ(bodies[3], "$REPLACE$<PLAYQUEUE><GUIDS>TA2.1");
    EXPECT_EQ(bodies[4], "$NAVIGATE$<COMMAND>Play");
    EXPECT_EQ(bodies[5], "$APPEND$<PLAYQUEUE><GUIDS>TA2.2");
    EXPECT_EQ(Count("$APPEND$"), 11);
    // Subscribed again at the end.
    EXPECT_TRUE(bodies.back().starts_with("$WATCH$"));
    std::vector<std::string> tracks;
    for (int i = 1; i <= 12; ++i) tracks.push_back("TA2." + std::to_string(i));
    EXPECT_EQ(ServerQueue(3), tracks);
    EXPECT_EQ(Server([&] { return server.zones[3].mode; }), "PLAY");
    CDBPlaylist& queue = *zone3->PlayQueue();
    ASSERT_EQ(queue.NItems(), 12);
    EXPECT_EQ(queue.Item(0)->title, "Come Together");
    EXPECT_EQ(queue.Item(11)->title, "Polythene Pam");
    EXPECT_EQ(queue.Item(11)->key, 12 * 65536 + 1);
    EXPECT_FALSE(queue.Item(11)->selectionGuid.empty());
    EXPECT_EQ(queue.ActiveIndex(), 0);
    EXPECT_EQ(queue.State(), CDBPlaylist::kPlaying);
    EXPECT_EQ(queue.NowPlayingID(), queue.Item(0)->mediaId);
    EXPECT_EQ(link->AVMode(3), 1);
    EXPECT_EQ(zone1->PlayQueue()->NItems(), 0);
    // Its artwork is asked for once while it plays.
    const std::string artwork = "NotifyNeedArtwork(" + std::to_string(zone3->ID()) + ", ";
    Passes(5);
    // The passes before this give the zone time to ask again, which it must not do for the same
    // album.
    EXPECT_EQ(CCallLog::Count(artwork), 1);
    EXPECT_TRUE(CCallLog::Contains(", -1, -1, " + std::to_string(queue.Item(0)->mediaId) + ")"));
    EXPECT_EQ(Server([&] { return server.OpenDataSets(); }), 4);
    // The state follows the zone's watched properties, the active item its cursor.
    Server([&] { return server.zones[3].position = 50, server.zones[3].duration = 200, 0; });
    Advance(2000);
    // Position 50 of 200 seconds is 25 percent.
    ASSERT_TRUE(PassUntil([&] { return queue.PlayPCT() == 25; }));
    zone3->HandleNext();
    ASSERT_TRUE(PassUntil([&] { return queue.ActiveIndex() == 1; }));
    EXPECT_EQ(queue.NowPlayingID(), queue.Item(1)->mediaId);
}

TEST_F(XiVA3AudioTest, AnArtistsTracksAreBuiltFirstAndAppendedOneByOne) {
    Start();
    const auto artists = Browse(1, 0, 0);
    const int beatles = IndexOf(artists, "Beatles");
    ASSERT_GE(beatles, 0);
    // The list of the artist's tracks must not exist yet, so that the worker has to have the link
    // build it before it can add anything.
    ASSERT_EQ(link->FindQuery(3, beatles, 0), nullptr);
    zone1->HandleAddSortItem(1, 0, 0, beatles, 0);
    ASSERT_TRUE(IdleWithClock());
    // An empty queue is started with a replace even though the flag is 0. The fourteen tracks thus
    // make one replace and thirteen appends, in the order of the artist's track list.
    EXPECT_EQ(Count("$REPLACE$"), 1);
    EXPECT_EQ(Count("$APPEND$"), 13);
    EXPECT_EQ(ServerQueue(1).size(), 14u);
    CDBPlaylist& queue = *zone1->PlayQueue();
    ASSERT_EQ(queue.NItems(), 14);
    EXPECT_EQ(queue.Item(0)->title, "Because");
    EXPECT_EQ(queue.ActiveIndex(), 0);
    // Without the replace flag nothing is stopped or played.
    EXPECT_EQ(Count("$NAVIGATE$"), 0);
    // A single track is appended to what is there.
    const auto all = Browse(0, 0, 0);
    const int lonely = IndexOf(all, "Lonely");
    zone1->HandleAddSortItem(0, 0, 0, lonely, 0);
    ASSERT_TRUE(IdleWithClock());
    EXPECT_EQ(Count("$REPLACE$"), 1);
    EXPECT_EQ(Bodies("$APPEND$").back(), "$APPEND$<PLAYQUEUE><GUIDS>TA6.1");
    ASSERT_EQ(queue.NItems(), 15);
    EXPECT_EQ(queue.Item(14)->title, "Lonely");
    EXPECT_EQ(queue.Item(14)->key, 15 * 65536 + 1);
    EXPECT_FALSE(Asserted("imergeMSaudio", 1309));
    EXPECT_FALSE(Asserted("imergeMSaudio", 2046));
}

TEST_F(XiVA3AudioTest, EachSourceTypeReplacesTheQueueWithItsTracks) {
    Start();
    // The rows are looked up by name in the parent lists, so the cases do not depend on how the
    // server sorts them.
    const int beatles = IndexOf(Browse(1, 0, 0), "Beatles");
    const int help = IndexOf(Browse(4, beatles, 0), "Help!");
    const auto albums = Browse(2, 0, 0);
    const int abbey = IndexOf(albums, "Abbey Road");
    const int rock = IndexOf(Browse(13, 0, 0), "Rock");
    const int parachutes = IndexOf(Browse(14, rock, 0), "Parachutes");
    ASSERT_GE(help, 0);
    ASSERT_GE(parachutes, 0);
    for (const auto& [type, p1, p2] : {std::tuple{3, beatles, 0}, {5, beatles, help}, {12, abbey, 0}, {15, 0, 0}})
        ASSERT_NE(Browse(type, p1, p2), nullptr) << type;
    ASSERT_NE(Browse(12, IndexOf(albums, "Help!"), 0), nullptr);
    struct Case {
        int type;
        int p1;
        int p2;
        int index;
        const char* first;
        std::size_t tracks;
    } cases[] = {
        // One track: of an artist, of an artist's album, of an album.
        {3, beatles, 0, 0, "TA2.8", 1},
        {5, beatles, help, 1, "TA3.2", 1},
        {12, abbey, 0, 2, "TA2.3", 1},
        // A whole album: of an artist, by its place in the album list, of a genre (its list built).
        {4, beatles, 0, help, "TA3.1", 2},
        {16, beatles, 0, help, "TA3.1", 2},
        {15, 0, 0, IndexOf(albums, "Help!"), "TA3.1", 2},
        {14, rock, 0, parachutes, "TA5.1", 3},
    };
    // Every case replaces what the one before left, so the sizes do not add up. The replace
    // request carries the first track and the size of the queue accounts for the others.
    for (const Case& c : cases) {
        zone1->HandleAddSortItem(c.type, c.p1, c.p2, c.index, 1);
        ASSERT_TRUE(IdleWithClock()) << c.type;
        EXPECT_EQ(Bodies("$REPLACE$").back(), std::string("$REPLACE$<PLAYQUEUE><GUIDS>") + c.first) << c.type;
        EXPECT_EQ(ServerQueue(1).size(), c.tracks) << c.type;
        EXPECT_EQ(zone1->PlayQueue()->NItems(), static_cast<int>(c.tracks)) << c.type;
        EXPECT_EQ(Server([&] { return server.zones[1].mode; }), "PLAY") << c.type;
    }
    EXPECT_FALSE(Asserted("imergeMSaudio", 1661));
    // A source type no list serves adds nothing, and the queue is read back as it stands.
    zone1->HandleAddSortItem(9, 0, 0, 0, 0);
    ASSERT_TRUE(IdleWithClock(100));
    // Three tracks are still there from the last case, the genre's album.
    EXPECT_EQ(ServerQueue(1).size(), 3u);
    EXPECT_EQ(zone1->PlayQueue()->NItems(), 3);
}

TEST_F(XiVA3AudioTest, AGenreWithoutReplaceAddsNothingButResynchronises) {
    Server([&] { return server.Enqueue(1, "TA1.1"), 0; });
    Start();
    ASSERT_NE(Browse(13, 0, 0), nullptr);
    // The counts are taken before the call, so that exactly one new read and one new subscription
    // can be shown even though nothing is added.
    const int watches = Count("$WATCH$");
    const int sets = Count(kWorkerQueueSet);
    zone1->HandleAddSortItem(13, 0, 0, 0, 0);
    ASSERT_TRUE(Idle());
    EXPECT_EQ(Count("$REPLACE$") + Count("$APPEND$"), 0);
    EXPECT_EQ(Count(kWorkerQueueSet), sets + 1);
    EXPECT_EQ(Count("$WATCH$"), watches + 1);
    EXPECT_EQ(zone1->PlayQueue()->NItems(), 1);
    // With it the genre is one selection that plays after a pause.
    zone1->HandleAddSortItem(13, 0, 0, 0, 1);
    ASSERT_TRUE(IdleWithClock());
    EXPECT_EQ(Bodies("$REPLACE$").size(), 1u);
    EXPECT_EQ(Server([&] { return server.zones[1].mode; }), "PLAY");
    // The server gets the genre as a single selection, so the number stays 1 however many tracks
    // the copy lists.
    EXPECT_EQ(zone1->SelectionNumber(), 1);
    EXPECT_GT(zone1->PlayQueue()->NItems(), 1);
}

TEST_F(XiVA3AudioTest, APlaylistReplacesTheQueueAsOneSelection) {
    Start();
    const auto playlists = Browse(6, 0, 0);
    const int party = IndexOf(playlists, "Party");
    ASSERT_NE(Browse(7, party, 0), nullptr);
    zone1->HandleAddSortItem(6, 0, 0, party, 1);
    ASSERT_TRUE(IdleWithClock());
    // The playlist's own GUID is sent, so one request brings all fourteen tracks and no append
    // follows.
    EXPECT_EQ(Bodies("$REPLACE$"), std::vector<std::string>{"$REPLACE$<PLAYQUEUE><GUIDS>L1"});
    EXPECT_EQ(Count("$APPEND$"), 0);
    EXPECT_TRUE(Traced("-> add track: Dancing Queen"));
    EXPECT_EQ(Server([&] { return server.zones[1].mode; }), "PLAY");
    EXPECT_EQ(zone1->PlayQueue()->NItems(), 14);
    EXPECT_EQ(zone1->PlayQueue()->State(), CDBPlaylist::kPlaying);
}

TEST_F(XiVA3AudioTest, AQueueThatDiffersFromWhatWasSentIsRepairedFromTheServer) {
    Start();
    const auto albums = Browse(2, 0, 0);
    const int parachutes = IndexOf(albums, "Parachutes");
    ASSERT_NE(Browse(12, parachutes, 0), nullptr);
    // The server leaves out the first edit, which is the replace with track one. The two appends
    // still arrive, so two tracks stand where three were sent.
    Server([&] { return server.ignoredEdits = 1, 0; });
    zone1->HandleAddSortItem(2, 0, 0, parachutes, 1);
    ASSERT_TRUE(IdleWithClock());
    EXPECT_TRUE(Asserted("imergeMSaudio", 1987));
    EXPECT_EQ(ServerQueue(1), (std::vector<std::string>{"TA5.2", "TA5.3"}));
    // The copy is taken from the server after the mismatch, so it shows the two tracks really
    // queued and not the three asked for.
    EXPECT_EQ(Titles(zone1), (std::vector<std::string>{"Trouble", "Shiver"}));
}

TEST_F(XiVA3AudioTest, AnAppendToAQueueCountedOtherwiseIsReportedAndReadBack) {
    // The server counts the album as one selection, the copy as its two tracks.
    Server([&] { return server.Enqueue(1, "A3"), 0; });
    Start();
    // One selection on the server is two entries in the copy. The append finds these numbers
    // unequal, which is reported but does not stop the track from being added.
    ASSERT_EQ(zone1->PlayQueue()->NItems(), 2);
    const int lonely = IndexOf(Browse(0, 0, 0), "Lonely");
    zone1->HandleAddSortItem(0, 0, 0, lonely, 0);
    ASSERT_TRUE(IdleWithClock());
    EXPECT_TRUE(Asserted("imergeMSaudio", 1309));
    EXPECT_EQ(Bodies("$APPEND$<PLAYQUEUE>"), std::vector<std::string>{"$APPEND$<PLAYQUEUE><GUIDS>TA6.1"});
    EXPECT_EQ(Titles(zone1), (std::vector<std::string>{"Help!", "The Night Before", "Lonely"}));
    // Third in the copy but second among the selections: the key is 2 * 65536 + 1.
    EXPECT_EQ(zone1->PlayQueue()->Item(2)->key, 2 * 65536 + 1);
    EXPECT_FALSE(Asserted("imergeMSaudio", 2046));
}

TEST_F(XiVA3AudioTest, AListTheServerLinkCannotBuildEndsTheLookAfterTwelveSeconds) {
    Start();
    const int beatles = IndexOf(Browse(1, 0, 0), "Beatles");
    // The answer is set before the add, so the list of the artist's tracks fails whenever the link
    // tries to build it.
    Server([&] { return server.AnswerWith("$DATASET$<CREATE><QUERY>KEYLIST P2 TRACKS", XiVA3Server::Answer::kError), 0; });
    zone1->HandleAddSortItem(1, 0, 0, beatles, 1);
    ASSERT_TRUE(IdleWithClock(100));
    EXPECT_TRUE(Asserted("imergeMSaudio", 1661));
    // The replace flag is set, yet the server's queue is not edited, because the tracks must be
    // known before the first edit is sent.
    EXPECT_EQ(Count("$REPLACE$") + Count("$APPEND$"), 0);
    EXPECT_TRUE(Traced(". exit CPlayQueueAddItem::ExeProc"));
}

TEST_F(XiVA3AudioTest, AServerThatNeverAnswersEndsEachStepByItsWait) {
    Start();
    const int help = IndexOf(Browse(2, 0, 0), "Help!");
    ASSERT_NE(Browse(12, help, 0), nullptr);
    Server([&] { return server.AnswerWith("$STATUS$<PLAYQUEUE>", XiVA3Server::Answer::kNone), 0; });
    Server([&] { return server.AnswerWith("$APPEND$", XiVA3Server::Answer::kNone), 0; });
    zone1->HandleAddSortItem(2, 0, 0, help, 1);
    // The link stays busy while it waits for the missing answers, so the clock must move then too,
    // or no wait would run out and the worker would not finish.
    ASSERT_TRUE(IdleWithClock(50, true));
    EXPECT_TRUE(Asserted("imergeMSaudio", 1313));
    EXPECT_TRUE(Traced(". exit CPlayQueueAddItem::ExeProc"));
    // The subscriptions are back, and the first track the server took is in the copy.
    EXPECT_TRUE(Bodies().back().starts_with("$WATCH$") || Count("$WATCH$") >= 3);
    // The replace is still answered and queues the first of the album's two tracks. The append for
    // the second is not carried out.
    EXPECT_EQ(ServerQueue(1).size(), 1u);
    EXPECT_EQ(zone1->PlayQueue()->NItems(), 1);
}

TEST_F(XiVA3AudioTest, RemoveAllTakesOneSelectionOrReducesSeveralToOneFirst) {
    Server([&] { return server.Enqueue(1, "A3"), 0; });
    Start();
    zone1->HandleRemoveAll();
    // The copy is emptied within the call, before the server has taken the removal.
    EXPECT_EQ(zone1->PlayQueue()->NItems(), 0);
    ASSERT_TRUE(Idle());
    ASSERT_EQ(Bodies("$REMOVE$").size(), 1u);
    EXPECT_TRUE(ServerQueue(1).empty());
    Server([&] {
        server.Enqueue(1, "A2");
        server.Enqueue(1, "TA1.1");
        server.Enqueue(1, "A6");
        return 0;
    });
    zone1->HandleRemoveAll();
    ASSERT_TRUE(Idle());
    // With three selections queued, the first track of the first one replaces them all, and a
    // single removal then clears what is left. Together with the removal above that makes two.
    EXPECT_EQ(Bodies("$REPLACE$"), std::vector<std::string>{"$REPLACE$<PLAYQUEUE><GUIDS>TA2.1"});
    EXPECT_EQ(Bodies("$REMOVE$").size(), 2u);
    EXPECT_TRUE(ServerQueue(1).empty());
}

TEST_F(XiVA3AudioTest, AQueueHoldingAFilmTurnsTheZoneToVideo) {
    Server([&] {
        server.Enqueue(1, "TA1.1");
        server.Enqueue(1, "V1");
        return 0;
    });
    Start();
    EXPECT_TRUE(Traced("> PlayQueue contains Video"));
    // The audio track ahead of the film is not kept either: one film is enough to leave the audio
    // copy empty and take the zone out of audio mode.
    EXPECT_EQ(zone1->PlayQueue()->NItems(), 0);
    EXPECT_EQ(link->AVMode(1), 2);
    EXPECT_EQ(zone1->AudioMode(), 0);
}

TEST_F(XiVA3AudioTest, ANewReadCancelsTheReadsStillWaitingAndDestructionEndsAWait) {
    // The hold comes before the load so that the very first read is caught. Start() cannot be used
    // here, as it waits for a quiet that does not come while the answer is held.
    Server([&] { return server.Hold(kWorkerQueueSet), 0; });
    ASSERT_TRUE(Load(CImergeMSInterface::kModeServer, {}));
    zone1 = Component<CImergeMSAudio>("Audio 1");
    zone3 = Component<CImergeMSAudio>("Audio 3");
    ASSERT_TRUE(PassUntil([&] { return Count(kWorkerQueueSet) == 1; }));
    for (int i = 0; i < 3; ++i) zone1->QueueWorkItem(std::make_unique<CReadCurrentPlayQueue>());
    // One read is running and three are waiting. Of those three, the newest cancels the two before
    // it, and zone 3's own first read makes up the total of three runs counted below.
    EXPECT_EQ(zone1->NWorkItems(), 4);
    Server([&] { return server.Release(), 0; });
    ASSERT_TRUE(Idle());
    // The one that ran, and the last one queued.
    EXPECT_EQ(TraceCount("CReadCurrentPlayQueue::ExecuteProc"), 3);
    // A worker waiting for a reply when the house goes ends at once.
    Server([&] { return server.Hold(kWorkerQueueSet), 0; });
    zone1->QueueWorkItem(std::make_unique<CReadCurrentPlayQueue>());
    ASSERT_TRUE(PassUntil([&] { return Count(kWorkerQueueSet) == 4; }));
    // The answer is still held, so stopping must end the worker's wait by itself. A worker that
    // went on waiting would keep the house from going down.
    StopCore();
}

}  // namespace
