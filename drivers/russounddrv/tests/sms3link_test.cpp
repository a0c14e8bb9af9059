// The SMS3 link against the simulated media server on a loopback port: the documents on the
// wire, the database counts, the reply wait and its limits, and the connection's loss and return.
#include <gtest/gtest.h>

#include <iostream>
#include <memory>
#include <string>

#include "drivers/russounddrv/sim/sms3server.h"
#include "drivers/russounddrv/sms3interface.h"
#include "tests/support/devicewire.h"
#include "tests/support/plugincoretest.h"
#include "varkel/links/bridge.h"

namespace {

using qmtest::SMS3Server;

// The track count's document in full: quantity 0 with requesttotal 1, so that the reply brings the
// total and no items. The test compares it whole, so a change of order or letter case in the
// elements fails there.
const std::string kCountTracks =
    "<?xml version=\"1.0\"?>\n<Event>\n<Command>sendquery</Command>\n<Type>searchall</Type>\n"
    "<quantity>0</quantity>\n<requesttotal>1</requesttotal>\n</Event>\n";

class SMS3LinkTest : public qmtest::PluginCoreTest {
protected:
    // The wire must be open before the house text is made, because its port is written into that
    // text. A fatal failure here skips the test body, but TearDown still runs.
    void SetUp() override {
        ASSERT_TRUE(wire.IsOpen());
        const std::string house = R"({ "links": [ { "name": "SMS3", "interface": 22, "tcp": { "host": "127.0.0.1", "port": )" +
                                  std::to_string(wire.Port()) + R"( } } ], "components": [ ] })";
        ASSERT_TRUE(LoadHouse(QM_RUSSOUNDDRV, house));
        system->StartStepping();
        link = dynamic_cast<CSMS3Interface*>(system->LinkByName("SMS3"));
        ASSERT_NE(link, nullptr);
    }
    // The core is stopped here, while the simulated server and the wire still exist, as the
    // fixture's members are destroyed after TearDown.
    void TearDown() override {
        if (HasFailure()) std::cerr << "--- trace log\n" << TraceLog();
        StopCore();
    }

    // Runs the callable under the wire's lock and returns its result by value, so a caller can go
    // on using a copied list or string after the lock is released.
    template <typename F>
    auto Server(F read) {
        auto lock = wire.Lock();
        return read();
    }
    std::size_t Documents() {
        return Server([&] { return server.documents.size(); });
    }
    // The expected totals are read from the server on each check, so the wait also fits a test
    // that has changed the server's songs. Playlists count the server's special queue playlist
    // too: five here, though browsing lists four.
    bool Counted() {
        return PassUntil([&] {
            // The totals, and the ping that read them is done.
            return Traced(". NTotalPlaylists") && link->TrackTotal() == Server([&] { return server.Tracks(); }) &&
                   link->PlaylistTotal() == Server([&] { return static_cast<int>(server.playlists.size()); });
        });
    }
    // Builds a page with one command under the root "Event". The caller owns it until PostPage
    // takes the pointer over.
    static std::unique_ptr<CXMLPage> Command(const std::string& command) {
        auto page = std::make_unique<CXMLPage>();
        page->AddElement("Event", "")->AddChild("Command", command);
        return page;
    }

    SMS3Server server;
    qmtest::DeviceWire wire{server, qmtest::DeviceWire::Transport::kTcp, 0};
    CSMS3Interface* link = nullptr;
};

TEST_F(SMS3LinkTest, OnConnectionTheCountsAreAskedAndRead) {
    ASSERT_TRUE(Counted());
    EXPECT_EQ(link->TrackTotal(), 6);
    const std::vector<std::string> documents = Server([&] { return server.documents; });
    // The playlists are loaded first, then both totals are counted.
    ASSERT_GE(documents.size(), 3u);
    EXPECT_NE(documents[0].find("<Type>themes</Type>\n<RequestTotal>TRUE</RequestTotal>"), std::string::npos);
    EXPECT_EQ(documents[1], kCountTracks);
    EXPECT_NE(documents[2].find("<Type>themes</Type>\n<quantity>0</quantity>"), std::string::npos);
    EXPECT_GT(TraceCount("XMLIN: <TotalEntries>6</TotalEntries>"), 0);
    EXPECT_TRUE(PassUntil([&] { return Traced(". NTotalPlaylists 5"); }));
}

TEST_F(SMS3LinkTest, TheCountsAreAskedAgainEveryThirtySeconds) {
    ASSERT_TRUE(Counted());
    Server([&] { return server.extraTracks = 30; });
    // At exactly 30000 ms no new count may be asked; the one millisecond more makes it due. The
    // total then goes from 6 to 6 + 30 = 36.
    clock.Advance(30000);
    Passes();
    EXPECT_EQ(link->TrackTotal(), 6);
    clock.Advance(1);
    EXPECT_TRUE(PassUntil([&] { return link->TrackTotal() == 36; }));
}

TEST_F(SMS3LinkTest, PostedDocumentsGoOutEndedByTheByte17) {
    ASSERT_TRUE(Counted());
    const std::size_t before = Documents();
    const CBridge::Statistics counts = link->CommThread()->GetStatistics();
    link->PostPage(Command("Play"));
    ASSERT_TRUE(PassUntil([&] { return Documents() > before; }));
    const std::string sent = "<?xml version=\"1.0\"?>\n<Event>\n<Command>Play</Command>\n</Event>\n";
    EXPECT_EQ(Server([&] { return server.documents.back(); }), sent);
    // The server can list the document before the link has counted the send, so the counter is
    // waited for. The byte count must then grow by exactly the length of the document the server
    // lists.
    EXPECT_TRUE(PassUntil([&] { return link->CommThread()->GetStatistics().nSends == counts.nSends + 1; }));
    EXPECT_EQ(link->CommThread()->GetStatistics().nBytesSent, counts.nBytesSent + static_cast<int>(sent.size()));
}

// A status document ahead of the reply is lost to the wait, which still takes the reply.
TEST_F(SMS3LinkTest, OtherDocumentsDuringTheReplyWaitAreDropped) {
    Server([&] { return server.aheadOfNextAnswer = SMS3Server::Status(1, "Playing"); });
    ASSERT_TRUE(Counted());
    EXPECT_EQ(link->TrackTotal(), 6);
    // Shows that the status document did arrive; without this the test would also pass if it had
    // not been sent.
    EXPECT_GT(TraceCount("XMLIN: <MediaServerStatus>"), 0);
}

TEST_F(SMS3LinkTest, AReplyTooLongForTheBufferFailsTheWaitAndNothingIsOverwritten) {
    // The text is kBufferSize + 3 bytes long and has no closing tag, so it exceeds the buffer
    // before the real answer begins.
    Server([&] { return server.aheadOfNextAnswer = "<X>" + std::string(CSMS3Receiver::kBufferSize, 'x'); });
    ASSERT_TRUE(PassUntil([&] { return TraceCount("Error: reply larger than 100000 bytes") > 0; }));
    EXPECT_EQ(link->TrackTotal(), 0);
    // The themes count still goes and is answered.
    EXPECT_TRUE(Counted());
}

TEST_F(SMS3LinkTest, ASilentServerEndsTheWaitAfterThirtySeconds) {
    wire.SetAnswering(false);
    ASSERT_TRUE(PassUntil([&] { return Documents() == 1; }));
    clock.Advance(30000);
    Passes();
    // Still one document after 30000 ms: the next request is held back until the wait for the
    // first reply has ended, which takes one millisecond more.
    EXPECT_EQ(Documents(), 1u);
    clock.Advance(1);
    EXPECT_TRUE(PassUntil([&] { return Documents() == 2; }));
    EXPECT_GT(TraceCount(". no reply to themes"), 0);
    EXPECT_EQ(link->TrackTotal(), 0);
}

TEST_F(SMS3LinkTest, FiveMinutesWithoutABytesCloseTheConnectionAndItComesBack) {
    ASSERT_TRUE(Counted());
    ASSERT_TRUE(wire.WaitForConnections(1));
    clock.Advance(CSMS3Interface::kSilenceMs + 1);
    // Connections() counts the connections made so far, not those open, so 2 means that the link
    // came back after closing the first.
    EXPECT_TRUE(PassUntil([&] { return wire.Connections() >= 2; }));
    EXPECT_GT(TraceCount(". SMS3 silent, closing the connection"), 0);
}

TEST_F(SMS3LinkTest, ADroppedConnectionIsMadeAgainAndTheCountsAskedAgain) {
    ASSERT_TRUE(Counted());
    const std::size_t before = Documents();
    wire.DropConnection();
    ASSERT_TRUE(PassUntil([&] { return wire.Connections() >= 2; }));
    EXPECT_TRUE(PassUntil([&] { return Documents() >= before + 2; }));
    EXPECT_EQ(Server([&] { return server.commands.back(); }), "sendquery");
}

}  // namespace
