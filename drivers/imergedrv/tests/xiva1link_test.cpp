// The series-1 link on the simulated server: connection, power and subscriptions, the power poll
// and the silence that ends a connection, the awaited acknowledgement, the stream's framing and
// its faults, and the share it binds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drivers/imergedrv/tests/xiva1fixture.h"
#include "varkel/links/networkbridge.h"
#include "varkel/runtime/calllog.h"

namespace {

using qmtest::XiVA2Server;

// Adds nothing to the base but a suite name of its own; the link, the wire, the server and the
// clock helpers come from the fixture.
class XiVA1LinkTest : public qmtest::XiVA1Fixture {};

// In the order the link sends them. Both connection tests compare element by element, so a
// subscription added to the link or moved there must be added or moved here too.
const std::vector<std::string> kSubscriptions = {"$STATUS$<UPDATE><POWER><MODE>ON", "$VERSION$<SUPPORT>", "$WHO$<DESTINATION>",
                                                 "$STATUS$<UPDATE><TRACKDB>ON", "$STATUS$<UPDATE><CACHE><CLOSE>ON"};

TEST_F(XiVA1LinkTest, ConnectsAndSubscribesWhenTheServerRuns) {
    // Set before Load, so the link's first power query already meets a server that is off.
    Server([&] { return server.powered = false; });
    ASSERT_TRUE(Load(1));
    ASSERT_TRUE(PassUntil([&] { return Count("$STATUS$<POWER><MODE>") == 1 && link->NQueued() == 0; }));
    // Further passes give an unwanted request time to show; without them the exact comparison
    // below could pass too early.
    Passes();
    // Off: reset and the power query only.
    EXPECT_EQ(Bodies(), (std::vector<std::string>{"$PING$<RESET>", "$STATUS$<POWER><MODE>"}));
    EXPECT_EQ(Server([&] { return server.requests[0].destination; }), "server");
    EXPECT_EQ(link->NetworkBridge()->TCPPort(), wire.Port());
    EXPECT_EQ(link->IsPoweredOn(), 0);

    // Switched on at the server, reported as an update: a reset, then the subscriptions and the zone's.
    const std::size_t before = NRequests();
    // Server returns what its lambda returns, so the comma and 0 give it a value after the call.
    Server([&] { return server.SetPower(true), 0; });
    ASSERT_TRUE(Started());
    std::vector<std::string> expected = {"$PING$<RESET>"};
    expected.insert(expected.end(), kSubscriptions.begin(), kSubscriptions.end());
    expected.push_back("$STATUS$<UPDATE><TRACK>ON<MODE>ON");
    const std::vector<std::string> bodies = Bodies();
    // Guards the slice below, whose end iterator would otherwise run past the vector. Expected
    // holds seven requests: the reset, five subscriptions and the zone's one. With two requests
    // sent before the power came on, the slice covers indices 2 to 8, and anything sent later is
    // left out of the comparison.
    ASSERT_GE(bodies.size(), before + expected.size());
    EXPECT_EQ(std::vector<std::string>(bodies.begin() + static_cast<long>(before), bodies.begin() + static_cast<long>(before + expected.size())),
              expected);
    EXPECT_EQ(ZoneRequests(), (std::vector<std::string>{"$STATUS$<UPDATE><TRACK>ON<MODE>ON"}));
    EXPECT_TRUE(Traced(". >>POWER_ON"));
    EXPECT_TRUE(Traced("Imerge Connected OK"));

    // A second RUN sends nothing; a standby clears the power.
    ASSERT_TRUE(wire.Send(XiVA2Server::Update("<POWER><MODE>RUN")));
    Passes();
    // Still the one from the first RUN; a repeated subscription would make it 2.
    EXPECT_EQ(Count("$VERSION$<SUPPORT>"), 1);
    ASSERT_TRUE(wire.Send(XiVA2Server::Update("<POWER><MODE>STANDBY")));
    ASSERT_TRUE(PassUntil([&] { return link->IsPoweredOn() == 0; }));
    EXPECT_TRUE(Traced(". >>POWER_OFF"));
}

// Here the power is found by the link's own query instead of by an update. The reset sent on
// connecting is then the only one, and the subscriptions follow the query directly.
TEST_F(XiVA1LinkTest, APoweredServerFoundByTheQuerySubscribesWithoutAReset) {
    ASSERT_TRUE(Load());
    ASSERT_TRUE(Started());
    const std::vector<std::string> bodies = Bodies();
    std::vector<std::string> expected = {"$PING$<RESET>", "$STATUS$<POWER><MODE>"};
    expected.insert(expected.end(), kSubscriptions.begin(), kSubscriptions.end());
    ASSERT_GE(bodies.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(bodies.begin(), bodies.begin() + static_cast<long>(expected.size())), expected);
    // One '>' marks the query's answer and two mark an update. The leading dot and space keep this
    // text from matching the update's trace as well.
    EXPECT_TRUE(Traced(". >POWER_ON"));
    EXPECT_TRUE(Traced(". Firmware Version 1.0.6"));
}

class XiVA1PortTest : public qmtest::PluginCoreTest {};

TEST_F(XiVA1PortTest, HouseWithoutAPortTakesTheServersOwn) {
    // The tcp object names a host and no port, so the port checked below can only be the link's
    // default.
    ASSERT_TRUE(LoadHouse(QM_IMERGEDRV, R"({ "links": [ { "name": "Tomra", "interface": 50, "tcp": { "host": "127.0.0.254" } } ] })"));
    system->StartStepping();
    auto* link = dynamic_cast<CImergeXiVA1InterfaceTCP*>(system->LinkByName("Tomra"));
    ASSERT_NE(link, nullptr);
    EXPECT_TRUE(CommUntil([&] { return link->NetworkBridge()->TCPPort() == CImergeXiVA1InterfaceTCP::kDefaultPort; }));
}

TEST_F(XiVA1LinkTest, IdleLinkPollsThePowerAndASilentServerIsLeft) {
    ASSERT_TRUE(Load());
    ASSERT_TRUE(Scanned());
    const int polls = Count("$STATUS$<POWER><MODE>");
    // The poll is bracketed: none after 9 s of idling, exactly one more once 10.5 s have gone by.
    Advance(9000);
    Passes();
    EXPECT_EQ(Count("$STATUS$<POWER><MODE>"), polls);
    Advance(1500);
    ASSERT_TRUE(PassUntil([&] { return Count("$STATUS$<POWER><MODE>") == polls + 1; }));
    EXPECT_TRUE(Traced("Query Power state"));

    // Silent from now on: 15 s after its last byte the connection is closed and made again.
    wire.SetAnswering(false);
    // Lets replies already on their way be read first, because the silence is counted from the
    // last byte received.
    Passes();
    // 14 s keeps the first connection; the 1.5 s added below makes 15.5 s, just past the limit.
    Advance(14000);
    Passes();
    EXPECT_EQ(wire.Connections(), 1);
    Advance(1500);
    // The count includes the closed connection, so 2 means closed once and made again.
    ASSERT_TRUE(PassUntil([&] { return wire.Connections() == 2; }));
    EXPECT_TRUE(PassUntil([&] { return Traced("Imerge Disconnected"); }));
    EXPECT_EQ(link->IsPoweredOn(), 0);
}

TEST_F(XiVA1LinkTest, TheAwaitedAcknowledgementHoldsHasCommandUntilItsTimeOut) {
    ASSERT_TRUE(Load());
    ASSERT_TRUE(Scanned());
    Passes();
    Server([&] { return server.Hold("$WHO$"), 0; });
    auto held = std::make_unique<CImergeCommand>(0, "$WHO$<DESTINATION>");
    // Read before the move below, which leaves held empty.
    const char letter = held->Letter();
    link->QueueCommand(std::move(held));
    ASSERT_TRUE(CommUntil([&] { return link->OutstandingLetter() == letter; }));

    // A "received" acknowledgement neither ends the wait nor reaches a handler.
    ASSERT_TRUE(wire.Send(XiVA2Server::Frame(std::string("$ACK$") + letter + "<RXD><SUPPORT>9.9.9", letter)));
    // Waits until the frame has been read; only then does the missing firmware trace below show
    // that no handler took it.
    ASSERT_TRUE(PassUntil([&] { return Traced("<RXD><SUPPORT>9.9.9"); }));
    EXPECT_EQ(link->OutstandingLetter(), letter);
    EXPECT_FALSE(Traced(". Firmware Version 9.9.9"));

    link->QueueCommand(std::make_unique<CImergeCommand>(0, "$VERSION$<SUPPORT>"));
    // A command is queued, yet HasCommand answers 0 for as long as the earlier letter is awaited.
    EXPECT_EQ(link->HasCommand(), 0);
    // One millisecond past the time-out. HasCommand then answers 1 for the queued command, and the
    // awaited letter is back to 0.
    Advance(CImergeCommand::kDefaultTimeoutMs + 1);
    EXPECT_EQ(link->HasCommand(), 1);
    EXPECT_TRUE(Traced(std::string("Command timed out ") + letter));
    EXPECT_EQ(link->OutstandingLetter(), 0);

    // The late acknowledgement is only read.
    Server([&] { return server.Release(), 0; });
    // The first request was the subscription made at power-on; the second is the one queued above,
    // which goes out although the late answer arrives as well.
    ASSERT_TRUE(PassUntil([&] { return Count("$VERSION$<SUPPORT>") == 2; }));
}

TEST_F(XiVA1LinkTest, TheStreamIsFramedAtItsHashesAndItsOverrunsDropped) {
    ASSERT_TRUE(Load());
    ASSERT_TRUE(Scanned());
    // A message without a '#' goes with what came before the next one; split frames are joined.
    const std::string ack = XiVA2Server::Frame("$ACK$Q<OK><SUPPORT>7.7", 'Q');
    ASSERT_TRUE(wire.Send("noise <SUPPORT>6.6~\r\n" + ack.substr(0, 10)));
    // Lets the first ten characters be read on their own, so the frame really arrives in two
    // parts.
    Passes(5);
    ASSERT_TRUE(wire.Send(ack.substr(10)));
    ASSERT_TRUE(PassUntil([&] { return Traced(". Firmware Version 7.7"); }));
    EXPECT_FALSE(Traced("<SUPPORT>6.6"));

    // More than the buffer holds is dropped.
    ASSERT_TRUE(wire.Send("#" + std::string(900, 'z')));
    Passes(5);
    ASSERT_TRUE(wire.Send(std::string(200, 'x')));
    ASSERT_TRUE(PassUntil([&] { return Traced("Error: Buffer Overrun"); }));
    // A frame that never ends is dropped once it fills most of the buffer.
    ASSERT_TRUE(wire.Send("#" + std::string(1000, 'y')));
    ASSERT_TRUE(PassUntil([&] { return Asserted("imergeXiVA1i", 389); }));
    // A whole frame after both faults must still be handled, which shows that the reader finds its
    // place again at the next '#'.
    ASSERT_TRUE(wire.Send(XiVA2Server::Frame("$ACK$R<OK><SUPPORT>8.8", 'R')));
    EXPECT_TRUE(PassUntil([&] { return Traced(". Firmware Version 8.8"); }));
}

TEST_F(XiVA1LinkTest, ShareMadeOnceFoundAfterRestartForgottenAndRemoved) {
    ASSERT_TRUE(Load());
    ASSERT_TRUE(Scanned());
    // Kept for the whole test: the restart must find the same id again, and UnInstall sets the
    // link's own copy to -1.
    const int id = link->ShareID();
    ASSERT_NE(Share(), nullptr);
    // The link's name, a space and its host.
    EXPECT_EQ(NarrowText(Share()->Name()), "Tomra 127.0.0.1");
    EXPECT_EQ(Share()->BridgeId(), link->BridgeID());
    EXPECT_EQ(Share()->IsAvailable(), 1);
    EXPECT_TRUE(Traced("Created Imerge Share"));
    EXPECT_TRUE(CCallLog::Contains("NotifySharesChanged()"));

    ASSERT_TRUE(RestartHouse());
    // The restart builds the house anew, so the fixture's pointer has to be fetched again before
    // it is used.
    link = dynamic_cast<CImergeXiVA1InterfaceTCP*>(system->LinkByName("Tomra"));
    ASSERT_NE(link, nullptr);
    ASSERT_TRUE(PassUntil([&] { return link->ShareID() == id; }));
    EXPECT_TRUE(Traced("Found Imerge Share"));
    // One call over both runs: the second start found the share and did not add another.
    EXPECT_EQ(CCallLog::Count("AddNewShare("), 1);
    ASSERT_EQ(link->ValidShare(), Share());

    link->UnInstall();
    EXPECT_TRUE(CCallLog::Contains("RemoveShare(" + std::to_string(id) + ")"));
    EXPECT_EQ(link->ShareID(), -1);
    EXPECT_EQ(CAudioServer::Instance()->NShareNames(), 0);
    EXPECT_EQ(link->ValidShare(), nullptr);
}

TEST_F(XiVA1LinkTest, AShareTheAudioServerDroppedIsForgotten) {
    ASSERT_TRUE(Load());
    ASSERT_TRUE(Scanned());
    const int id = link->ShareID();
    // An empty queue first, so that little is left for the link to do before the share is taken
    // away.
    ASSERT_TRUE(PassUntil([&] { return link->NQueued() == 0; }));
    // Taken out behind the link's back, between its cycles.
    CAudioServer::Instance()->RemoveShare(id);
    // Emptied so that the assertion found below comes from what follows the removal.
    CCallLog::Clear();
    // ValidShare compares the kept id with the audio server's shares; when the share is gone it
    // reports that, forgets the id and returns null.
    EXPECT_EQ(link->ValidShare(), nullptr);
    EXPECT_TRUE(CCallLog::Contains("AssertWrap(imergeXiVA1i"));
    EXPECT_EQ(link->ShareID(), -1);
    int artist = 0, album = 0, track = 0;
    // T30 was scanned into the share, but without a share the lookup answers 0.
    EXPECT_EQ(link->LocateTrack(CQMString("T30"), artist, album, track), 0);
}

}  // namespace
