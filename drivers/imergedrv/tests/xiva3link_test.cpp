// The XiVA3 link on the simulated server: connection and subscriptions in both modes, the
// routing of what arrives, the reply wait and its faults, the keep-alive, the overruns, the
// zones' AV modes with the AV-mode input, and the link leaving the house.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "drivers/imergedrv/tests/xiva3fixture.h"
#include "platform/rootfolder.h"
#include "platform/utf8.h"
#include "common/qmfile.h"
#include "varkel/audio/disc.h"
#include "varkel/links/networkbridge.h"
#include "varkel/runtime/calllog.h"

namespace {

using qmtest::CRecordingPlayer;
using qmtest::XiVA3Server;

// Adds nothing to the fixture; the derived name gives these tests a suite of their own. Most of
// them run Load, wait for Started so that the opening requests are out of the way, and then queue
// commands or put bytes on the wire. Whatever the simulated server has logged is read through
// Server, which holds the wire's lock meanwhile.
class XiVA3LinkTest : public qmtest::XiVA3Fixture {};

// The opening requests of both modes. They are compared with the server's whole log in order, so a
// request that is added, dropped or moved in the link fails the tests that use these lists.
const std::vector<std::string> kCommon = {"$PING$<RESET>", "$STATUS$<UPDATE><POWER><MODE>ON", "$VERSION$<SUPPORT>",
                                          "$WHO$<DESTINATION>"};
// Expected in server mode alone, between the common requests and those of the zones.
const std::vector<std::string> kServerOnly = {
    "$STATUS$<UPDATE><TRACKDB>ON",
    "$DATASET$<CREATE><QUERY>TYPE VIDEO<COLKEYS>NAME<PAGESIZE>1<WATCH>ON",
    "$DATASET$<CREATE><QUERY>TYPE AUDIOTRACK<COLKEYS>NAME|GUID<PAGESIZE>1<WATCH>ON",
    "$STATUS$<UPDATE><CACHE><CLOSE>OFF",
    "$STATUS$<UPDATE><PLAYLISTDB>ON"};
// One pair for each distinct zone, however many players share it.
const std::vector<std::string> kZone = {
    "$DATASET$<CREATE><QUERY>TYPE PLAYQUEUE<COLKEYS>SELECTEDTYPE|NAME|GUID|TRACKS<PAGESIZE>10<WATCH>ON<PLAYCURSOR>ON",
    "$WATCH$<PROPERTY>Mode|PositionSecs|RemainingSecs|DurationSecs|Random|Repeat<EVERY>2"};
// Expected last. Started waits until the answers to these are read, so the log is complete when it
// is compared.
const std::vector<std::string> kArt = {"$CONFIG$<READ>CoverArtExport<ITEM>Port", "$CONFIG$<READ>CoverArtExport<ITEM>RootPath"};

// Keeps the order of the parts and any repeats, so kZone given twice stands for two zones.
std::vector<std::string> Joined(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Four players but two distinct zones, 3 and 1, so the zone pair is expected twice and not four
// times.
TEST_F(XiVA3LinkTest, ServerModeSubscribesToTheLibraryAndEachZoneOnce) {
    ASSERT_TRUE(Load(CImergeMSInterface::kModeServer, {{Kind::kAudio, 3}, {Kind::kAudio, 3}, {Kind::kMovie, 3}, {Kind::kMovie, 1}}));
    ASSERT_TRUE(Started());
    EXPECT_EQ(Bodies(), Joined({kCommon, kServerOnly, kZone, kZone, kArt}));
    // The lambda returns a copy made under the lock, so the indexing below needs no lock.
    const auto requests = Server([&] { return server.requests; });
    // Positions follow from the lists: kCommon fills 0 to 3 and kServerOnly 4 to 8, so 5 is the
    // VIDEO data set and 6 the AUDIOTRACK one. Zone 3 then takes 9 and 10, and zone 1 takes 11 and
    // 12.
    EXPECT_EQ(requests[5].sender, "video");
    EXPECT_EQ(requests[6].sender, "audio");
    EXPECT_EQ(requests[9].destination, "Z03");
    EXPECT_EQ(requests[11].destination, "Z01");
    // Sharing a zone merges the subscriptions but not the notice: both audio players of zone 3 are
    // told of the connection, while the movie player is not.
    EXPECT_EQ(players[0]->connects, 1);
    EXPECT_EQ(players[1]->connects, 1);
    EXPECT_EQ(players[2]->connects, 0);
    EXPECT_EQ(link->ProducerName(), CQMString("KEVA XiVA3 Bridge(.1)"));
    EXPECT_TRUE(link->CanAccept(CImergeMSInterface::kMovieType));
    EXPECT_FALSE(link->CanAccept(5012));
    EXPECT_TRUE(Traced("Imerge Connected OK"));
    EXPECT_FALSE(Traced("ERROR: Timeout"));
}

TEST_F(XiVA3LinkTest, AZonesUpdatesGoOffByADirectExchange) {
    ASSERT_TRUE(Load(CImergeMSInterface::kModeClient, {{Kind::kAudio, 2}}));
    ASSERT_TRUE(Started());
    std::atomic<bool> done{false};
    // The call waits for the server's answer, so it is run on the link's own thread. The flag is
    // atomic because that thread sets it and the test's thread reads it.
    link->QueueProc(std::make_unique<qmtest::CCallProc>([&] {
        link->ZoneUpdatesOff(2);
        done = true;
    }));
    ASSERT_TRUE(PassUntil([&] { return done.load(); }));
    const auto last = Server([&] { return server.requests.back(); });
    EXPECT_EQ(last.body, "$DATASET$<DESTROY>");
    EXPECT_EQ(last.sender, "audio");
    EXPECT_EQ(last.destination, "Z02");
    // A zone in client mode opens a single data set, the play queue, so destroying it must leave
    // none open.
    EXPECT_EQ(Server([&] { return server.OpenDataSets(); }), 0);
    EXPECT_TRUE(Traced("Imerge Updates OFF,  zone 2 ..."));
}

TEST_F(XiVA3LinkTest, ClientModeSubscribesToItsZonesAlone) {
    ASSERT_TRUE(Load(CImergeMSInterface::kModeClient, {{Kind::kAudio, 2}}));
    ASSERT_TRUE(Started());
    // The same log as in server mode without kServerOnly: a client leaves the library
    // subscriptions out.
    EXPECT_EQ(Bodies(), Joined({kCommon, kZone, kArt}));
}

TEST_F(XiVA3LinkTest, ModeIsAChoiceSavedWithTheLinkAndToldToThePlayers) {
    ASSERT_TRUE(Load(CImergeMSInterface::kModeClient));
    CQMMSG list(0, 0);
    ASSERT_TRUE(link->LoadConfigDropList(&list));
    CQMMSG read(list.Header());
    // The record is read in the order it was written: an int 0, the int 2, then the names,
    // "Client" first.
    EXPECT_EQ(read.X_GetInt(), 0);
    EXPECT_EQ(read.X_GetInt(), 2);
    CQMString name = read.GetString();
    name.ConvertTochar();
    EXPECT_STREQ(static_cast<const char*>(name), "Client");
    link->SetConfigDropList(1);
    // Both kinds of player are told. Their linkMode starts at -1, so a 1 can only come from this
    // change.
    EXPECT_EQ(players[0]->linkMode, 1);
    EXPECT_EQ(players[1]->linkMode, 1);
    // Saved after the link data; older data has none.
    const CQMString path("C:\\link.dat");
    CQMFile out(path);
    ASSERT_TRUE(out.Open(CQMFile::kWrite));
    ASSERT_TRUE(link->WriteClientData(&out, CSystem::kDataVersion));
    out.Close();
    // One file serves both passes. Read as kVersionMode it yields the 1 set above; read as one
    // version lower, the read must still succeed and leave the mode at 0. Each pass builds a new
    // link so that the first result can't carry over into the second.
    for (const auto& [version, mode] : {std::pair{CImergeMSInterface::kVersionMode, 1}, std::pair{CImergeMSInterface::kVersionMode - 1, 0}}) {
        CImergeMSInterfaceTCP copy(nullptr);
        CQMFile in(path);
        ASSERT_TRUE(in.Open(CQMFile::kRead));
        ASSERT_TRUE(copy.ReadClientData(&in, version));
        EXPECT_EQ(copy.Mode(), mode) << version;
    }
}

TEST_F(XiVA3LinkTest, WithoutAPortTheLinkUsesTheServersOwn) {
    // Load would write the simulated server's port into the house, so the house is loaded directly
    // here with the port left out.
    ASSERT_TRUE(LoadHouse(QM_IMERGEDRV, House(0, "")));
    system->StartStepping();
    auto* bridge = dynamic_cast<CNetworkBridge*>(system->LinkByName("LYF")->CommThread());
    ASSERT_NE(bridge, nullptr);
    // The port can still read 0 just after stepping starts, hence the wait before it is compared.
    ASSERT_TRUE(CommUntil([&] { return bridge->TCPPort() != 0; }));
    EXPECT_EQ(bridge->TCPPort(), CImergeMSInterfaceTCP::kDefaultPort);
}

TEST_F(XiVA3LinkTest, MessagesGoToThePlayersByDestination) {
    ASSERT_TRUE(Load(CImergeMSInterface::kModeClient, {{Kind::kAudio, 1}, {Kind::kMovie, 1}}));
    ASSERT_TRUE(Started());
    CRecordingPlayer* audio = players[0];
    CRecordingPlayer* movie = players[1];
    const std::size_t audioBefore = audio->Messages().size();
    const std::size_t movieBefore = movie->Messages().size();
    // Five cases in one send: stray bytes ahead of a frame, a server-wide video report, an audio
    // report for a zone that has no player here, a bare receipt, and a completed acknowledgement.
    wire.Send("garbage" + XiVA3Server::Frame("server", "video", '0', "$UPDATE$<MODE>STOP") +
              XiVA3Server::Frame("Z02", "audio", '0', "$UPDATE$<MODE>PLAY") +
              XiVA3Server::Frame("server", "qm", 'C', "$ACK$C<RXD>") + XiVA3Server::Frame("Z01", "qm", 'D', "$ACK$D<OK>"));
    // The audio player's second message comes from the last frame, so the four pieces before it
    // have been taken by then.
    ASSERT_TRUE(PassUntil([&] { return audio->Messages().size() >= audioBefore + 2; }));
    const auto audioSeen = audio->Messages();
    const auto movieSeen = movie->Messages();
    // An exact count: the movie player gets the STOP report and the last acknowledgement, but
    // neither zone 2's audio report nor the "<RXD>" receipt.
    ASSERT_EQ(movieSeen.size(), movieBefore + 2);
    // Server-wide reports arrive as zone 20. The length runs up to and including the "~": 8 for
    // "#server#", 7 for "@video@", 1 for the letter, 8 for "$UPDATE$", 6 for "<MODE>", 4 for
    // "STOP" and 1 make 35.
    EXPECT_EQ(movieSeen[movieBefore], "20/1 #server#@video@0$UPDATE$<MODE>STOP~ (35)");
    // Routing goes by the kind named in the frame: an audio player of zone 1 is handed zone 2's
    // report too, with the zone as an argument to tell them apart.
    EXPECT_EQ(audioSeen[audioBefore], "2/1 #Z02#@audio@0$UPDATE$<MODE>PLAY~ (32)");
    // Other destinations: the items after the header, to both kinds; "<RXD>" goes to none.
    EXPECT_EQ(audioSeen[audioBefore + 1], "1/3 ~ (1)");
    EXPECT_EQ(movieSeen[movieBefore + 1], "1/3 ~ (1)");
}

TEST_F(XiVA3LinkTest, ReplyWaitSkipsOtherLettersAndHandsAudioReportsOn) {
    ASSERT_TRUE(Load(CImergeMSInterface::kModeClient, {{Kind::kAudio, 1}}));
    ASSERT_TRUE(Started());
    // Puts two frames between the request and its answer: an acknowledgement with another letter,
    // which must not end the wait, and an audio report, which must not be lost in it.
    Server([&] {
        server.aheadOfNextAnswer = XiVA3Server::Frame("server", "qm", 'Y', "$ACK$Y<OK>") +
                                   XiVA3Server::Frame("Z01", "audio", '0', "$UPDATE$<MODE>PAUSE");
        return 0;
    });
    link->QueueCommand(std::make_unique<CImergeCommand>(0, "$NAVIGATE$<COMMAND>Play"));
    // Handed on by the reply wait: the line and its end.
    const std::string pause = "1/1 #Z01#@audio@0$UPDATE$<MODE>PAUSE~ (34)";
    auto seen = [&] {
        const auto messages = players[0]->Messages();
        return std::find(messages.begin(), messages.end(), pause) != messages.end();
    };
    // The command must have gone out once, have left the queue, and the report must have reached
    // the player; these can come true on different passes.
    ASSERT_TRUE(PassUntil([&] { return Count("$NAVIGATE$") == 1 && link->NCommands() == 0 && seen(); }));
    ASSERT_TRUE(PassUntil([&] { return TraceCount("> ACK\n") > 0; }));
    EXPECT_FALSE(Traced("ERROR: Timeout"));
}

TEST_F(XiVA3LinkTest, ReplyWaitGivesUpAfterFiveSecondsAndTheLinkStays) {
    ASSERT_TRUE(Load(CImergeMSInterface::kModeClient, {}));
    ASSERT_TRUE(Started());
    Server([&] {
        server.AnswerWith("$NAVIGATE$", XiVA3Server::Answer::kNone);
        return 0;
    });
    auto request = std::make_unique<CImergeCommand>(0, "$NAVIGATE$<COMMAND>Stop");
    // The request's own timeout of 100 does not shorten the wait, which still lasts 5000 ms, as
    // the trace below shows.
    request->SetTimeout(100);
    link->QueueCommand(std::move(request));
    // The clock is moved only once the request has reached the server, so that the wait has its
    // full length ahead: 4999 ms leave it running and 1 more ends it.
    ASSERT_TRUE(CommUntil([&] { return Count("$NAVIGATE$") == 1; }));
    Passes(5);
    Advance(4999);
    Passes(5);
    EXPECT_FALSE(Traced("ERROR: Timeout waiting for response"));
    Advance(1);
    ASSERT_TRUE(CommUntil([&] { return Traced("ERROR: Timeout waiting for response"); }));
    EXPECT_TRUE(Traced(" / 5000"));
    link->QueueCommand(std::make_unique<CImergeCommand>(0, "$WHO$<DESTINATION>"));
    // Two in all: one from the opening requests and this one. It is answered, so the timeout has
    // not stopped the link from working.
    EXPECT_TRUE(PassUntil([&] { return Count("$WHO$") == 2 && link->NCommands() == 0; }));
}

TEST_F(XiVA3LinkTest, WhatFollowsAnAnswerInTheSameReadIsStillRouted) {
    ASSERT_TRUE(Load(CImergeMSInterface::kModeClient, {{Kind::kAudio, 1}}));
    ASSERT_TRUE(Started());
    Server([&] {
        server.behindNextAnswer = XiVA3Server::Frame("Z01", "audio", '0', "$UPDATE$<MODE>PAUSE");
        return 0;
    });
    link->QueueCommand(std::make_unique<CImergeCommand>(0, "$NAVIGATE$<COMMAND>Play"));
    // The length tells which road the report took: 33 is the frame up to its "~", as in ordinary
    // routing, while a report handed on from inside the reply wait counts 34.
    const std::string pause = "1/1 #Z01#@audio@0$UPDATE$<MODE>PAUSE~ (33)";
    ASSERT_TRUE(PassUntil([&] {
        const auto messages = players[0]->Messages();
        return std::find(messages.begin(), messages.end(), pause) != messages.end();
    }));
}

TEST_F(XiVA3LinkTest, ReportsWhileARequestWaitsDoNotKeepItWaiting) {
    ASSERT_TRUE(Load(CImergeMSInterface::kModeClient, {{Kind::kAudio, 1}}));
    ASSERT_TRUE(Started());
    Server([&] { return server.AnswerWith("$NAVIGATE$", XiVA3Server::Answer::kNone), 0; });
    link->QueueCommand(std::make_unique<CImergeCommand>(0, "$NAVIGATE$<COMMAND>Stop"));
    ASSERT_TRUE(CommUntil([&] { return Count("$NAVIGATE$") == 1; }));
    // Three reports 2000 ms apart bring the clock to 6000, past the 5000 of the wait. If each
    // report restarted the wait, it would still have time left after the last one and the timeout
    // below would not appear.
    for (int i = 0; i < 3; ++i) {
        Advance(2000);
        ASSERT_TRUE(wire.Send(XiVA3Server::Frame("Z01", "audio", '0', "$UPDATE$<MODE>PLAY")));
        // Each report must have reached the player before the clock moves again; otherwise they
        // could arrive together and not spread over the wait.
        ASSERT_TRUE(CommUntil([&] { return static_cast<int>(players[0]->Messages().size()) > i; }));
    }
    ASSERT_TRUE(CommUntil([&] { return Traced("ERROR: Timeout waiting for response"); }));
}

TEST_F(XiVA3LinkTest, SilenceSendsOnePingAfterSixtySeconds) {
    ASSERT_TRUE(Load(CImergeMSInterface::kModeClient, {}));
    ASSERT_TRUE(Started());
    // Exactly 60000 ms of silence is not yet enough; the next millisecond is. The count is by
    // prefix, so the 1 is the "$PING$<RESET>" of the opening requests.
    Advance(60000);
    Passes(5);
    EXPECT_EQ(Count("$PING$"), 1);
    Advance(1);
    ASSERT_TRUE(PassUntil([&] { return Count("$PING$") == 2; }));
    // Further passes with the clock at rest must not add a second ping.
    Passes(5);
    EXPECT_EQ(Count("$PING$"), 2);
    EXPECT_EQ(Bodies().back(), "$PING$");
}

TEST_F(XiVA3LinkTest, AServerThatLeavesItsPingUnansweredIsConnectedAgain) {
    ASSERT_TRUE(Load(CImergeMSInterface::kModeClient, {}));
    ASSERT_TRUE(Started());
    // Set after Started, since the prefix also matches "$PING$<RESET>" and the first connection
    // needs that one answered.
    Server([&] { return server.AnswerWith("$PING$", XiVA3Server::Answer::kNone), 0; });
    Advance(60001);
    ASSERT_TRUE(PassUntil([&] { return Count("$PING$") == 2; }));
    Passes(5);
    // Runs out the ping's reply wait. Unlike an ordinary command left unanswered, which keeps the
    // connection, this opens a second one, and "$PING$<RESET>" goes out again.
    Advance(5000);
    ASSERT_TRUE(PassUntil([&] { return Count("$PING$<RESET>") == 2; }));
    EXPECT_EQ(wire.Connections(), 2);
}

TEST_F(XiVA3LinkTest, APeerThatClosesIsConnectedAgain) {
    ASSERT_TRUE(Load(CImergeMSInterface::kModeClient, {}));
    ASSERT_TRUE(Started());
    wire.DropConnection();
    // The empty queue shows that the new connection got through its opening requests and did not
    // merely send the first.
    ASSERT_TRUE(PassUntil([&] { return Count("$PING$<RESET>") == 2 && link->NCommands() == 0; }));
}

TEST_F(XiVA3LinkTest, OverrunsAreReportedAndTheirBytesDropped) {
    ASSERT_TRUE(Load(CImergeMSInterface::kModeClient, {{Kind::kAudio, 1}}));
    ASSERT_TRUE(Started());
    // Unframed bytes beyond what the buffer keeps.
    wire.Send("#server#@audio@0$UPDATE$<MODE>" + std::string(4000, 'x'));
    ASSERT_TRUE(PassUntil([&] { return Asserted("imergeXiVA3i", 1675); }));
    // The "~" closes the remains of the broken line; the whole frame behind it must then be read
    // as usual.
    wire.Send(std::string(200, 'y') + "~\r\n" + XiVA3Server::Frame("Z01", "audio", '0', "$UPDATE$<MODE>PLAY"));
    ASSERT_TRUE(PassUntil([&] { return !players[0]->Messages().empty(); }));
    EXPECT_EQ(players[0]->Messages().back(), "1/1 #Z01#@audio@0$UPDATE$<MODE>PLAY~ (32)");
    // Bytes that would overfill what the buffer keeps empty it first.
    CBridge* bridge = link->CommThread();
    const int before = bridge->GetStatistics().nBytesReceived;
    wire.Send("#server#@audio@0$UPDATE$<MODE>" + std::string(2970, 'w'));
    // Waiting for the exact byte count, 30 + 2970 = 3000, makes sure this part is held before more
    // is sent. It fits without an overrun; the 2000 that follow would make 5000.
    ASSERT_TRUE(PassUntil([&] { return bridge->GetStatistics().nBytesReceived == before + 3000; }));
    EXPECT_FALSE(Asserted("imergeXiVA3i", 1593));
    wire.Send(std::string(2000, 'v'));
    ASSERT_TRUE(PassUntil([&] { return Asserted("imergeXiVA3i", 1593); }));
    EXPECT_TRUE(Traced("Error: Buffer Overrun"));
    // A reply wait that meets more than its buffer holds.
    Server([&] {
        // 27 bytes of header, 9000 of text and 3 to end the line, 9030 in all, arrive before the
        // answer while the link is inside its reply wait, which has a buffer of its own.
        server.aheadOfNextAnswer = "#server#@qm@0$UPDATE$<MODE>" + std::string(9000, 'z') + "~\r\n";
        return 0;
    });
    link->QueueCommand(std::make_unique<CImergeCommand>(0, "$NAVIGATE$<COMMAND>Stop"));
    ASSERT_TRUE(PassUntil([&] { return Asserted("imergeXiVA3i", 1729); }));
    EXPECT_TRUE(Traced("Error: Response Buffer Overrun"));
    link->QueueCommand(std::make_unique<CImergeCommand>(0, "$WHO$<DESTINATION>"));
    EXPECT_TRUE(PassUntil([&] { return Count("$WHO$") == 2 && link->NCommands() == 0; }));
}

TEST_F(XiVA3LinkTest, AVModeSetsTheZonesPlayersAndZoneOnesInput) {
    // The order matters: the loop finds zone 1's audio and movie players at 0 and 1, and zone 2's
    // at 2 and 3.
    ASSERT_TRUE(Load(CImergeMSInterface::kModeClient,
                     {{Kind::kAudio, 1}, {Kind::kMovie, 1}, {Kind::kAudio, 2}, {Kind::kMovie, 2}}));
    ASSERT_EQ(link->FindAVInput(), Input());
    struct Case {
        int zone, mode;
        int audioOn, movieOn;  // of the zone's players
        std::pair<int, int> points;
    };
    // Mode 2 turns the movie player on, 1 the audio player, 0 neither. State carries over from row
    // to row, and the points, audio then video, follow zone 1 alone: the last row turns zone 2's
    // audio on and leaves both at 0.
    const Case cases[] = {{2, 2, 0, 1, {0, 0}}, {1, 2, 0, 1, {0, 1}}, {1, 1, 1, 0, {1, 0}}, {1, 0, 0, 0, {0, 0}},
                          {2, 1, 1, 0, {0, 0}}};
    for (const Case& c : cases) {
        link->SetAVMode(c.zone, c.mode);
        const int first = c.zone == 1 ? 0 : 2;
        EXPECT_EQ(players[first]->modeOn, c.audioOn) << c.zone << "/" << c.mode;
        EXPECT_EQ(players[first + 1]->modeOn, c.movieOn) << c.zone << "/" << c.mode;
        EXPECT_EQ(Points(), c.points) << c.zone << "/" << c.mode;
        EXPECT_EQ(link->AVMode(c.zone), c.mode);
    }
    // Unchanged and out-of-range modes touch nothing.
    players[0]->modeOn = -1;
    link->SetAVMode(1, 0);
    link->SetAVMode(9, 2);
    EXPECT_EQ(players[0]->modeOn, -1);
    EXPECT_TRUE(Traced("> AVMode VIDEO"));
    EXPECT_TRUE(Traced("> AVMode AUDIO"));
    EXPECT_TRUE(Traced("> AVMode NONE"));
}

TEST_F(XiVA3LinkTest, AnInputBoundElsewhereOrWithoutItsVideoPointStaysAsItIs) {
    ASSERT_TRUE(Load(CImergeMSInterface::kModeClient, {}));
    CImergeMSInput* input = Input();
    // Bridge id 0 binds the input to no link, so the mode change below finds no input to show it
    // on.
    input->SetBoundBridgeID(0);
    EXPECT_EQ(link->FindAVInput(), nullptr);
    link->SetAVMode(1, 2);
    EXPECT_EQ(Points(), std::make_pair(0, 0));
    input->SetBoundBridgeID(link->CommThread()->BridgeID());
    auto* lone = new CImergeMSInput(nullptr);
    lone->AddNewIO(CQMString("Audio"), 1);
    // The zone's mode was still set to 2 while the input was unbound, so 1 is a real change and
    // reaches the input now that it is bound again.
    link->SetAVMode(1, 1);
    EXPECT_EQ(Points(), std::make_pair(1, 0));
    // This input has point 1 but no point 2, so showing the video mode must cope with the missing
    // point and leave the audio point at 0.
    lone->SetBoundBridgeID(link->CommThread()->BridgeID());
    lone->ShowMode(2);
    EXPECT_EQ(lone->IOByDeviceID(1)->State(), 0);
    // It was not added to the house, so the test deletes it itself.
    delete lone;
}

TEST_F(XiVA3LinkTest, TheInputsBridgeIdIsSavedWithItsData) {
    ASSERT_TRUE(Load(CImergeMSInterface::kModeClient, {}));
    const int bridgeId = link->CommThread()->BridgeID();
    // With an id of 0 the comparison at the end could pass without anything having been read back.
    ASSERT_NE(bridgeId, 0);
    const CQMString path("C:\\input.dat");
    CQMFile out(path);
    ASSERT_TRUE(out.Open(CQMFile::kWrite));
    ASSERT_TRUE(Input()->WriteData(&out, CSystem::kDataVersion));
    out.Close();
    // Built without a definition, so the bridge id and the two points must come from the file.
    CImergeMSInput copy(nullptr);
    CQMFile in(path);
    ASSERT_TRUE(in.Open(CQMFile::kRead));
    ASSERT_TRUE(copy.ReadData(&in, CSystem::kDataVersion));
    EXPECT_EQ(copy.BoundBridgeID(), bridgeId);
    EXPECT_EQ(copy.NPoints(), 2);
    EXPECT_EQ(copy.ComponentFlags(), 768);
    EXPECT_EQ(copy.ConnectionType(), 0);
}

TEST_F(XiVA3LinkTest, UnInstallEmptiesTheCoverArtFolderAndDeletesTheInput) {
    ASSERT_TRUE(Load(CImergeMSInterface::kModeClient, {}));
    // The folder's name ends in the link's bridge id and has to match the one the link works out.
    // The path goes through MapPath to reach the real folder on the host.
    const std::filesystem::path folder =
        platform::MapPath(platform::FromUtf8("C:\\CDART\\LYF_100_" + std::to_string(link->CommThread()->BridgeID())));
    std::filesystem::create_directories(folder);
    // A file inside makes the removal cover a folder that is not empty.
    std::ofstream(folder / "ID_5.jpg") << "picture";
    link->UnInstall();
    EXPECT_FALSE(std::filesystem::exists(folder));
    // Looked up by name again, because a pointer taken before UnInstall would now point to a
    // deleted object.
    EXPECT_EQ(Input(), nullptr);
}

}  // namespace

namespace {

class XiVA3ArtTest : public qmtest::XiVA3Fixture {
protected:
    // Returns the stored cover byte for byte; a missing file reads as an empty string, so the
    // comparison fails rather than the read.
    std::string CoverFile(const CDisc& disc) {
        std::ifstream in(platform::MapPath(disc.CoverArtPath(kPlayer)), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Used both to fetch the cover and to build its path, which must agree for CoverFile to find
    // the file.
    static constexpr int kPlayer = 41;
};

TEST_F(XiVA3ArtTest, AWholeCoverReplacesTheFilmsFileAndAShortOneLeavesIt) {
    ASSERT_TRUE(Load(CImergeMSInterface::kModeServer, {}));
    CDisc disc;
    disc.m_strName = CQMString("The Film");
    disc.ImageURL = CQMString("big film.jpg");
    // A request line longer than any fixed buffer would hold.
    const std::string longURL = "posters/" + std::string(120, 'p') + ".jpg";
    // The space in the address must go out as "%20", or the server would find no page for the
    // request. The body has the 10 bytes announced.
    server.art.On("GET /coverart/big%20film.jpg HTTP/1.1", Picture("JPEG-WHOLE", 10));
    ASSERT_TRUE(link->HttpGetArt(disc, kPlayer, 1));
    EXPECT_EQ(CoverFile(disc), "JPEG-WHOLE");
    std::string request;
    ASSERT_TRUE(server.art.WaitForRequest(&request));
    // rfind from position 0 tests that the request begins with this text.
    EXPECT_EQ(request.rfind("GET /coverart/big%20film.jpg HTTP/1.1\r\nConnection: Keep-Alive\r\n\r\n", 0), 0u) << request;
    // Announces 4000 bytes, sends 4 and closes. The fetch still returns true, so true does not
    // mean that a new file was stored; the old cover has to survive.
    server.art.On("GET /coverart/big%20film.jpg HTTP/1.1", Picture("JPEG", 4000));
    EXPECT_TRUE(link->HttpGetArt(disc, kPlayer, 1));
    EXPECT_EQ(CoverFile(disc), "JPEG-WHOLE");
    disc.ImageURL = CQMString(longURL.c_str());
    server.art.On("GET /coverart/" + longURL + " HTTP/1.1", Picture("LONG", 4));
    EXPECT_TRUE(link->HttpGetArt(disc, kPlayer, 1));
    EXPECT_EQ(CoverFile(disc), "LONG");
}

TEST_F(XiVA3ArtTest, AnAddressWithAControlCharacterIsRefused) {
    ASSERT_TRUE(Load(CImergeMSInterface::kModeServer, {}));
    // Spaces are escaped, while slashes stay as they separate folders.
    EXPECT_EQ(CImergeMSInterface::CoverArtRequestPath("a b/c.jpg"), "a%20b/c.jpg");
    CDisc disc;
    // The line break would end the request line early and turn the rest of the address into a
    // header.
    disc.ImageURL = CQMString("x.jpg HTTP/1.1\r\nHost: elsewhere");
    EXPECT_FALSE(link->HttpGetArt(disc, kPlayer, 1));
    EXPECT_TRUE(Traced("cover address refused"));
    // No connection to the art port was opened, so the refusal comes before anything is sent.
    EXPECT_EQ(server.art.NLinks(), 0);
}

}  // namespace
