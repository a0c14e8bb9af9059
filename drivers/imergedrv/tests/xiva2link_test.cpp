// The series-2 link on the simulated server: connection and subscriptions, the reply wait and
// its faults, queued procedures and exchanges, the reports it handles and its playlist creation.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "drivers/imergedrv/tests/xiva2fixture.h"
#include "platform/rootfolder.h"
#include "varkel/links/bridge.h"
#include "varkel/links/networkbridge.h"
#include "platform/utf8.h"
#include "varkel/runtime/calllog.h"

namespace {

using qmtest::XiVA2Server;

// Checks how the link connects, pairs replies with requests and recovers from faults. A test
// holds, spoils or precedes the server's answer, queues a command or procedure, and then reads the
// trace log, the assertions and the number of connections. That number tells the outcome: 1 means
// the link survived the fault, 2 that it gave up and connected again. Timeouts run on a clock the
// tests move with Advance, so a request must have reached the server before time is moved.
// Blocking requests run on a thread of their own while the test's thread makes the passes.
class XiVA2LinkTest : public qmtest::XiVA2Fixture {};

// A procedure that records how it was run.
class CRecordingProc : public CImergeProc {
public:
    // The counter is held by reference and must outlive the procedure. A result of 0 lets the
    // exchange succeed and the procedure still report failure.
    CRecordingProc(std::string body, std::atomic<int>& finished, int result = 1)
        : m_body(std::move(body)), m_finished(finished), m_nResult(result) {}
    int DoProc(CImergeInterface* link, int socket) override {
        // Init comes before the exchange, and its failure is passed on as the procedure's own.
        if (!Init(link, socket)) return 0;
        CImergeCommand request(0, m_body);
        return Exchange(&request, nullptr) ? m_nResult : 0;
    }
    void FinishProc(CImergeInterface*) override { ++m_finished; }

private:
    std::string m_body;
    // Atomic, so a test can poll it while the link may be running the procedure.
    std::atomic<int>& m_finished;
    int m_nResult;
};

TEST_F(XiVA2LinkTest, ConnectsResetsAndSubscribes) {
    ASSERT_TRUE(Started());
    // Comparing the whole list checks the order as well as the content, and that nothing else was
    // sent. The reset has to come first; the two cover-art reads end the start, which is what
    // Started waits for.
    const std::vector<std::string> expected = {"$PING$<RESET>",
                                               "$STATUS$<UPDATE><POWER><MODE>ON",
                                               "$VERSION$<SUPPORT>",
                                               "$WHO$<DESTINATION>",
                                               "$STATUS$<UPDATE><TRACKDB>ON",
                                               "$STATUS$<UPDATE><CACHE><CLOSE>ON",
                                               "$STATUS$<UPDATE><PLAYLISTDB>ON",
                                               "$CONFIG$<READ>CoverArtExport<ITEM>Port",
                                               "$CONFIG$<READ>CoverArtExport<ITEM>RootPath"};
    EXPECT_EQ(Bodies(), expected);
    EXPECT_EQ(Server([&] { return server.requests[0].destination; }), "server");
    EXPECT_EQ(link->CoverArt().RootPath(), "/covers/");
    EXPECT_EQ(link->CoverArt().Port(), Server([&] { return server.pictures.Port(); }));
    EXPECT_TRUE(Traced("Imerge Connected OK"));
}

// Built on the plain core fixture, because the series-2 one always writes a port into its house.
class XiVA2PortTest : public qmtest::PluginCoreTest {};

TEST_F(XiVA2PortTest, HouseWithoutAPortTakesTheServersOwn) {
    ASSERT_TRUE(LoadHouse(QM_IMERGEDRV, R"({ "links": [ { "name": "Tomra", "interface": 21, "tcp": { "host": "127.0.0.254" } } ] })"));
    system->StartStepping();
    auto* link = dynamic_cast<CImerge2InterfaceTCP*>(system->LinkByName("Tomra"));
    ASSERT_NE(link, nullptr);
    // Only the port given to the bridge is checked; no server has to answer at that address.
    EXPECT_TRUE(CommUntil([&] { return link->NetworkBridge()->TCPPort() == CImerge2InterfaceTCP::kDefaultPort; }));
}

TEST_F(XiVA2LinkTest, PowerReportsAndResubscription) {
    ASSERT_TRUE(Started());
    ASSERT_TRUE(wire.Send(XiVA2Server::Update("<POWER><MODE>STANDBY")));
    ASSERT_TRUE(PassUntil([&] { return Traced(". >>POWER_OFF"); }));
    EXPECT_EQ(link->IsPoweredOn(), 0);
    ASSERT_TRUE(wire.Send(XiVA2Server::Update("<POWER><MODE>RUN")));
    // The first subscription came with the connection, the second with the change from off to on.
    ASSERT_TRUE(PassUntil([&] { return link->IsPoweredOn() == 1 && Count("$STATUS$<UPDATE><PLAYLISTDB>ON") == 2; }));
    EXPECT_TRUE(Traced(". >>POWER_ON"));
    ASSERT_TRUE(wire.Send(XiVA2Server::Update("<POWER><MODE>RUN")));
    Passes();
    // A second RUN while the power is already on is no change, so it must not subscribe again.
    EXPECT_EQ(Count("$STATUS$<UPDATE><PLAYLISTDB>ON"), 2);
}

TEST_F(XiVA2LinkTest, RepliesAmongReportsSplitAndAfterGarbage) {
    ASSERT_TRUE(Started());
    auto request = std::make_unique<CImergeCommand>(0, "$VERSION$<SUPPORT>");
    // The letter pairs an answer with its request. This picks one that is sure to differ: Q, or R
    // when the request itself has Q.
    const char other = request->Letter() == 'Q' ? 'R' : 'Q';
    const std::string report = XiVA2Server::Frame(std::string("$ACK$") + other + "<OK><SUPPORT>other", other);
    // Three disturbances at once: an acknowledgement with the wrong letter first, text outside any
    // frame, and answers sent in pieces.
    Server([&] {
        server.aheadOfNextAnswer = report;
        server.garbage = "noise without a frame start\r\n";
        server.splitAnswers = true;
        return 0;
    });
    std::string reply;
    std::atomic<bool> answered{false};
    // Request blocks until the answer is there, and the answer needs the passes this thread makes;
    // called here directly, it would hold them up.
    std::thread asker([&] {
        EXPECT_EQ(CImergeExchangeProc::Request(*link, std::move(request), 20000, &reply), 1);
        answered = true;
    });
    ASSERT_TRUE(PassUntil([&] { return answered.load(); }));
    // reply is an ordinary string written by the other thread, so it is read only after the join.
    asker.join();
    EXPECT_NE(reply.find("$ACK$"), std::string::npos);
    // The version text tells the right answer from the one sent ahead of it, which says \"other\".
    EXPECT_NE(reply.find("<SUPPORT>2.4.1"), std::string::npos);
    EXPECT_EQ(reply.find('\r'), std::string::npos);
    // The report of the other letter went to the idle pass.
    EXPECT_TRUE(PassUntil([&] { return Traced("recv XiVA MSG: " + report.substr(0, report.size() - 2)); }));
}

TEST_F(XiVA2LinkTest, ErrorAcknowledgementLeavesTheWaiterUnansweredAndReconnects) {
    ASSERT_TRUE(Started());
    Server([&] { return server.AnswerWith("$WHO$", XiVA2Server::Answer::kError), 0; });
    // Shared by the test and the procedure, so it can still be examined after the procedure has
    // failed and gone.
    auto result = std::make_shared<CImergeExchangeResult>();
    link->QueueProc(std::make_unique<CImergeExchangeProc>(std::make_unique<CImergeCommand>(0, "$WHO$<DESTINATION>"), result));
    ASSERT_TRUE(PassUntil([&] { return wire.Connections() == 2; }));
    EXPECT_TRUE(Traced("> ACK ERROR"));
    EXPECT_EQ(result->reply.Text(), nullptr);
    // Wait(0) only polls. The event was not set, so a waiter would leave only when its own time
    // ran out.
    EXPECT_FALSE(result->done.Wait(0));
}

TEST_F(XiVA2LinkTest, AWaiterThatGaveUpLeavesTheResultToTheProcedure) {
    ASSERT_TRUE(Started());
    Server([&] { return server.Hold("$VERSION$"), 0; });
    // Starts at -1, so the 0 checked below can only come from Request.
    std::atomic<int> answered{-1};
    std::thread asker([&] {
        answered = CImergeExchangeProc::Request(*link, std::make_unique<CImergeCommand>(0, "$VERSION$<SUPPORT>"), 1000, nullptr);
    });
    // The link's start already sent one such request; the second is the asker's. The clock moves
    // only after it has arrived.
    ASSERT_TRUE(PassUntil([&] { return Count("$VERSION$") == 2; }));
    Advance(1000);
    asker.join();
    EXPECT_EQ(answered, 0);
    // The procedure still runs and writes only what it shares with the waiter that left.
    Server([&] { return server.Release(), 0; });
    EXPECT_TRUE(PassUntil([&] { return Traced("> ACK"); }));
}

TEST_F(XiVA2LinkTest, ReplyWaitEndsFiveSecondsAfterTheLastLine) {
    ASSERT_TRUE(Started());
    Server([&] { return server.Hold("$WHO$"), 0; });
    link->QueueCommand(std::make_unique<CImergeCommand>(0, "$WHO$<DESTINATION>"));
    ASSERT_TRUE(PassUntil([&] { return Count("$WHO$") == 2; }));
    // The line that follows restarts the five seconds. After the second 4000 ms, 8000 have passed
    // since the request but only 4000 since the line, so there is no timeout yet; 1001 more make
    // 5001.
    Advance(4000);
    ASSERT_TRUE(wire.Send(XiVA2Server::Update("<TRACKDB>CHANGED")));
    // These passes let the link read the line before the clock moves again; otherwise all 8000 ms
    // could count as silence.
    Passes(10);
    Advance(4000);
    Passes(10);
    EXPECT_FALSE(Traced("ERROR: Timeout waiting for response"));
    Advance(1001);
    ASSERT_TRUE(PassUntil([&] { return Traced("ERROR: Timeout waiting for response"); }));
    // A timeout alone does not cost the connection.
    EXPECT_EQ(wire.Connections(), 1);
}

TEST_F(XiVA2LinkTest, OverlongReplyLineIsDroppedAndTheWaitGoesOn) {
    ASSERT_TRUE(Started());
    Server([&] { return server.Hold("$WHO$"), 0; });
    link->QueueCommand(std::make_unique<CImergeCommand>(0, "$WHO$<DESTINATION>"));
    ASSERT_TRUE(PassUntil([&] { return Count("$WHO$") == 2; }));
    // The frame is complete, with its end mark and line end, so its length alone is the trouble.
    ASSERT_TRUE(wire.Send("#server#@qm@0$UPDATE$<LIST>" + std::string(5000, 'x') + "~\r\n"));
    ASSERT_TRUE(PassUntil([&] { return Traced("Error: Response Buffer Overrun"); }));
    // The answer held back is still accepted, so dropping the long line did not end the wait.
    Server([&] { return server.Release(), 0; });
    EXPECT_TRUE(PassUntil([&] { return Traced("> ACK"); }));
    EXPECT_TRUE(Asserted("imerge2interface", 2560));
    EXPECT_EQ(wire.Connections(), 1);
}

TEST_F(XiVA2LinkTest, ReceiveOverrunAndLeftoversAreDropped) {
    ASSERT_TRUE(Started());
    // No end mark and no line end: the link has to keep collecting without ever seeing a whole
    // frame.
    ASSERT_TRUE(wire.Send("#server#@qm@0$UPDATE$<LIST>" + std::string(1950, 'y')));
    // Either sign of the overrun is accepted, the assertion or the trace line.
    ASSERT_TRUE(PassUntil([&] { return Asserted("imerge2interface", 2497) || Traced("Error: Buffer Overrun"); }));
    ASSERT_TRUE(wire.Send(XiVA2Server::Update("<POWER><MODE>STANDBY")));
    // The next frame is handled in full, so nothing left of the broken one swallowed it.
    EXPECT_TRUE(PassUntil([&] { return Traced(". >>POWER_OFF"); }));
}

TEST_F(XiVA2LinkTest, FinishRunsAfterASuccessfulProcedureOnly) {
    ASSERT_TRUE(Started());
    std::atomic<int> finished{0};
    link->QueueProc(std::make_unique<CRecordingProc>("$WHO$<DESTINATION>", finished));
    ASSERT_TRUE(PassUntil([&] { return finished == 1; }));
    // The exchange itself succeeds here; the result 0 alone makes the procedure fail and the link
    // connect again.
    link->QueueProc(std::make_unique<CRecordingProc>("$WHO$<DESTINATION>", finished, 0));
    ASSERT_TRUE(PassUntil([&] { return wire.Connections() == 2; }));
    // Gives a wrongly queued finish the time to run before the count is checked.
    Passes();
    EXPECT_EQ(finished, 1);
}

TEST_F(XiVA2LinkTest, ForwardedReplyIsAlsoAnIncomingMessage) {
    ASSERT_TRUE(Started());
    auto request = std::make_unique<CImergeCommand>(0, "$VERSION$<SUPPORT>");
    request->SetForward(1);
    // Read before the request is moved into the call, as the pointer is null afterwards.
    const char letter = request->Letter();
    std::atomic<bool> answered{false};
    std::thread asker([&] {
        EXPECT_EQ(CImergeExchangeProc::Request(*link, std::move(request), 20000, nullptr), 1);
        answered = true;
    });
    ASSERT_TRUE(PassUntil([&] { return answered.load(); }));
    asker.join();
    // The same acknowledgement that answered Request also shows up as a received message, which an
    // ordinary reply is not meant to do.
    EXPECT_TRUE(PassUntil([&] { return Traced(std::string("recv XiVA MSG: #server#@qm@") + letter + "$ACK$" + letter); }));
}

TEST_F(XiVA2LinkTest, NullCommandPurgesModeUpdatesAndSendsNothing) {
    ASSERT_TRUE(Started());
    // The held answer keeps the link waiting, so the null command stays in the queue while the
    // reports gather behind it.
    Server([&] { return server.Hold("$WHO$"), 0; });
    link->QueueCommand(std::make_unique<CImergeCommand>(0, "$WHO$<DESTINATION>"));
    link->QueueCommand(nullptr);
    ASSERT_TRUE(PassUntil([&] { return Count("$WHO$") == 2; }));
    // Reports while the link waits stay for the idle pass; only the mode updates are purged.
    ASSERT_TRUE(wire.Send(XiVA2Server::Update("<MODE>PLAY") + XiVA2Server::Update("<MODE>STOP") + XiVA2Server::Update("<TRACKDB>X")));
    // Each turn asks for a condition that is already true, and the count of turns is limited, so
    // missing reports fail the next check instead of hanging the test.
    for (int i = 0; i < 200 && link->NIncoming() < 3; ++i) CommUntil([] { return true; });
    ASSERT_EQ(link->NIncoming(), 3);
    const int sent = static_cast<int>(Bodies().size());
    Server([&] { return server.Release(), 0; });
    // Of the three reports the two MODE updates go and the TRACKDB one stays, which leaves one.
    ASSERT_TRUE(CommUntil([&] { return link->NCommands() == 0 && link->NIncoming() == 1; }));
    EXPECT_EQ(static_cast<int>(Bodies().size()), sent);
}

TEST_F(XiVA2LinkTest, DroppedConnectionComesBack) {
    ASSERT_TRUE(Started());
    wire.DropConnection();
    // A new connection starts over with the reset, so the server sees a second one.
    ASSERT_TRUE(PassUntil([&] { return wire.Connections() == 2 && Count("$PING$<RESET>") == 2; }));
    // The export stays read: once per link.
    Passes();
    EXPECT_EQ(Count("$CONFIG$<READ>CoverArtExport<ITEM>Port"), 1);
}

// A procedure that only notes the socket it was given.
class CSocketProc : public CImergeProc {
public:
    explicit CSocketProc(int& socket) : m_socket(socket) {}
    // The comma stores the socket and then returns 1, the result for success.
    int DoProc(CImergeInterface*, int socket) override { return m_socket = socket, 1; }

private:
    int& m_socket;
};

TEST_F(XiVA2LinkTest, ExtraConnectionRunsTheProcedureOnASocketOfItsOwn) {
    ASSERT_TRUE(Started());
    int socket = -1;
    CSocketProc proc(socket);
    // The procedure is passed as a plain pointer to a local object, unlike QueueProc, which takes
    // ownership; the result is there when the call returns.
    EXPECT_EQ(link->RunOnExtraConnection(&proc), 1);
    // The variable began at -1, so a value of 0 or more shows that the procedure ran and was given
    // a real socket.
    EXPECT_GE(socket, 0);
    EXPECT_EQ(wire.Connections(), 1);
}

TEST_F(XiVA2LinkTest, CreatePlaylistNamesAndPlaces) {
    ASSERT_TRUE(Started());
    std::string name;
    int position = -1;
    // Name and position are outputs, set before the create request is seen at the server. With no
    // playlist list in the cache they are the first number and position 0.
    link->CreatePlaylist(name, position);
    EXPECT_EQ(name, "Playlist 01");
    EXPECT_EQ(position, 0);
    ASSERT_TRUE(PassUntil([&] { return Count("$CREATE$<PLAYLIST><NAME>Playlist 01<OVERWRITE>") == 1; }));

    // The numbers in use are 3 and 07, the latter found despite its small letter. The new one is 7
    // + 1, written with two digits as 08; the free number 1 is not used.
    Server([&] {
        server.playlists = {{50, "Jazz", 1, {}}, {51, "Playlist 3", 1, {}}, {52, "playlist 07", 1, {}}, {53, "Rock", 1, {}}};
        return 0;
    });
    ASSERT_NE(Browse(6, 0, 0), nullptr);
    const std::size_t notices = Records(CImerge2Interface::kLibraryChanged).size();
    link->CreatePlaylist(name, position);
    EXPECT_EQ(name, "Playlist 08");
    // Sorted without regard to case, the new name goes behind Jazz, Playlist 3 and playlist 07 and
    // before Rock, which is position 3 counted from zero.
    EXPECT_EQ(position, 3);
    // The cached list lacks the new playlist, so it is dropped and has to be read again.
    EXPECT_EQ(link->FindQuery(6, 0, 0), nullptr);
    ASSERT_TRUE(PassUntil([&] { return Count("$CREATE$<PLAYLIST><NAME>Playlist 08<OVERWRITE>") == 1; }));
    const auto records = Records(CImerge2Interface::kLibraryChanged);
    ASSERT_EQ(records.size(), notices + 1);
    EXPECT_EQ(IntAndText(records.back()).first, 6);
}

TEST_F(XiVA2LinkTest, LibraryChangeDiscardsTheCacheButNotItsOwnEcho) {
    ASSERT_TRUE(Started());
    ASSERT_NE(Browse(1, 0, 0), nullptr);
    ASSERT_NE(link->FindQuery(1, 0, 0), nullptr);
    // The server's cache-closed report of the driver's own playlist.
    std::string name;
    int position = 0;
    link->CreatePlaylist(name, position);
    // Counted after the creation, which sends a notice of its own.
    const std::size_t notices = Records(CImerge2Interface::kLibraryChanged).size();
    ASSERT_TRUE(PassUntil([&] { return Traced("recv XiVA MSG: #server#@qm@0$UPDATE$<CACHE><CLOSE>"); }));
    // The report came right after the driver's own change, so it is taken as an echo: the artist
    // list stays and the panels hear nothing.
    EXPECT_NE(link->FindQuery(1, 0, 0), nullptr);
    EXPECT_EQ(Records(CImerge2Interface::kLibraryChanged).size(), notices);

    // The same report 2001 ms later is no longer taken as an echo, so it clears the cache and
    // tells the panels.
    Advance(2001);
    ASSERT_TRUE(wire.Send(XiVA2Server::Update("<CACHE><CLOSE>")));
    ASSERT_TRUE(PassUntil([&] { return Records(CImerge2Interface::kLibraryChanged).size() == notices + 1; }));
    EXPECT_EQ(link->FindQuery(1, 0, 0), nullptr);
}

TEST_F(XiVA2LinkTest, UnInstallCleansTheHundredCoverFolders) {
    const int bridge = link->CommThread()->BridgeID();
    auto folder = [&](const std::string& name) { return platform::MapPath(platform::FromUtf8("C:\\CDART\\" + name)); };
    // The first and the last of the hundred numbers check both ends of the range; the third folder
    // has another name and must survive.
    for (const std::string& name : {"TOMRA_" + std::to_string(bridge) + "_0", "TOMRA_" + std::to_string(bridge) + "_99", std::string("OTHER")}) {
        std::filesystem::create_directories(folder(name));
        // A file in each folder makes sure that the removal copes with folders that are not empty.
        std::ofstream(folder(name) / "ID_7") << "x";
    }
    link->UnInstall();
    EXPECT_FALSE(std::filesystem::exists(folder("TOMRA_" + std::to_string(bridge) + "_0")));
    EXPECT_FALSE(std::filesystem::exists(folder("TOMRA_" + std::to_string(bridge) + "_99")));
    EXPECT_TRUE(std::filesystem::exists(folder("OTHER") / "ID_7"));
}

}  // namespace
