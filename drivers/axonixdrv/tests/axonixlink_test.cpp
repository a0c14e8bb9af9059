// The link: the deck list learned on the port that answers, the deck modes, the components by
// deck, the share made once and found again, and the queued request of a deck component.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drivers/axonixdrv/axonixrequest.h"
#include "drivers/axonixdrv/tests/axonixfixture.h"
#include "varkel/links/networkbridge.h"

namespace {

using qmtest::CDeckStub;

// These tests drive the link by hand: the fake clock is moved past a discovery period, and passes
// are run until the trace log or the deck list shows the expected step. Components are added as
// stubs that carry just a type and a deck number. What the link did is read from its getters, the
// trace and call logs, and the requests the server received.
class AxonixLinkTest : public qmtest::AxonixFixture {
protected:
    // One discovery period on the fake clock, and the link's passes until it asked that often.
    bool Discover(int times) {
        Advance(CAxonixInterface::kDiscoveryMs + 1);
        // The count runs over the whole trace log, so callers pass a running total: 1 for the
        // first discovery, 2 for the next. This waits only until the request starts, so a test
        // that needs the decks must go on passing until they arrive.
        return PassUntil([&] { return TraceCount("EnumMediaDecks...") >= times; });
    }
};

TEST_F(AxonixLinkTest, DecksFromThePortThatAnswersAndTheMovieDecks) {
    // The deck number is what follows the last dot, or the whole name if it has none: "Den.1"
    // gives 1, "Kitchen.Zone.3" gives 3 and "7" gives 7.
    server.players = {{"P11", "Den.1"}, {"P12", "Kitchen.Zone.3"}, {"P13", "7"}, {"", ""}};
    server.Answer(false, true);
    ASSERT_TRUE(Load());
    ASSERT_TRUE(Scanned());
    AddDeck(CAxonixInterface::kMovie34, 2);
    CDeckStub* audio = AddDeck(CAxonixInterface::kAudio2, 1);
    CDeckStub* movie2 = AddDeck(CAxonixInterface::kMovie2, 1);
    Passes(3);
    EXPECT_EQ(link->NDecks(), 0) << "nothing before the first period";

    ASSERT_TRUE(Discover(1));
    ASSERT_TRUE(PassUntil([&] { return link->NDecks() > 0; }));
    EXPECT_EQ(TraceCount(" . try port: " + std::to_string(server.Port())), 1);
    EXPECT_EQ(TraceCount(" . try port: " + std::to_string(server.AltPort())), 1);
    EXPECT_EQ(link->Port(), server.AltPort());
    EXPECT_TRUE(Traced(".. found MediaDeck2: Kitchen.Zone.3"));
    EXPECT_TRUE(Traced(".. add  MediaDeck3: 2"));
    // The empty player line is passed over; the movie deck joins without a player of the server.
    EXPECT_EQ(link->NDecks(), 4);
    // Three decks come from the server's players and deck 2 from the movie component. A deck in
    // the list without a player answers "not used", while an unknown number such as 9 answers an
    // empty string.
    EXPECT_EQ(link->DeckPlayerId(1), "P11");
    EXPECT_EQ(link->DeckPlayerId(3), "P12");
    EXPECT_EQ(link->DeckPlayerId(7), "P13");
    EXPECT_EQ(link->DeckPlayerId(2), "not used");
    EXPECT_EQ(link->DeckPlayerId(9), "");

    EXPECT_EQ(link->DeckMode(3), CAxonixInterface::kModeIdle);
    link->SetDeckMode(3, CAxonixInterface::kModeAudio);
    link->SetDeckMode(2, CAxonixInterface::kModeVideo);
    // Deck 9 is not in the list, so setting its mode changes nothing and traces nothing. It reads
    // as idle, just like a known deck whose mode was never set.
    link->SetDeckMode(9, CAxonixInterface::kModeAudio);
    EXPECT_EQ(link->DeckMode(3), CAxonixInterface::kModeAudio);
    EXPECT_EQ(link->DeckMode(2), CAxonixInterface::kModeVideo);
    EXPECT_EQ(link->DeckMode(9), CAxonixInterface::kModeIdle);
    EXPECT_TRUE(Traced("> deck.3 MODE_AUDIO"));
    EXPECT_TRUE(Traced("> deck.2 MODE_VIDEO"));
    EXPECT_FALSE(Traced("> deck.9"));

    // Two components share deck number 1, and the type decides which one each search returns. Deck
    // 2 has no audio component, and deck 3 is known from the server but has no component at all.
    EXPECT_EQ(link->FindAudio(1), audio);
    EXPECT_EQ(link->FindDVD(1), movie2);
    EXPECT_EQ(link->FindAudio(2), nullptr);
    EXPECT_EQ(link->FindDVD(3), nullptr);

    // A full list is not asked for again.
    Advance(CAxonixInterface::kDiscoveryMs + 1);
    Passes(5);
    EXPECT_EQ(TraceCount("EnumMediaDecks..."), 1);

    // Once the server moved to the other port, that one is tried first.
    link->ClearDecks();
    server.Answer(true, false);
    ASSERT_TRUE(Discover(2));
    ASSERT_TRUE(PassUntil([&] { return link->NDecks() > 0; }));
    const std::string log = TraceLog();
    // The search starts at the last discovery, because the port lines of the first one are still
    // in the log and stand in the opposite order.
    const std::size_t second = log.rfind("EnumMediaDecks...");
    EXPECT_LT(log.find(" . try port: " + std::to_string(server.AltPort()), second),
              log.find(" . try port: " + std::to_string(server.Port()), second));
    EXPECT_EQ(link->Port(), server.Port());
}

TEST_F(AxonixLinkTest, SilentServerAndBrokenListLeaveTheListEmpty) {
    server.players = {{"P11", "Den.1"}};
    server.Answer(false, false);
    ASSERT_TRUE(Load());
    ASSERT_TRUE(Scanned());
    ASSERT_TRUE(Discover(1));
    ASSERT_TRUE(PassUntil([&] { return Traced(". no response"); }));
    EXPECT_EQ(link->NDecks(), 0);
    // When neither port answers, the link stays on its configured port.
    EXPECT_EQ(link->Port(), server.Port());

    // Tried again a period later; a list without its total line changes nothing.
    server.Answer(true, true);
    server.leaveOut = "MM-total-records:";
    ASSERT_TRUE(Discover(2));
    // The trace shows that the reply has arrived; the extra passes give the link time to act on it
    // before the list is checked to be still empty.
    ASSERT_TRUE(PassUntil([&] { return TraceCount(". response") == 1; }));
    Passes(3);
    EXPECT_EQ(link->NDecks(), 0);

    // A count past the lines that follow stops at the reply's end.
    server.leaveOut.clear();
    server.extraCount = 5;
    ASSERT_TRUE(Discover(3));
    ASSERT_TRUE(PassUntil([&] { return link->NDecks() > 0; }));
    EXPECT_EQ(link->NDecks(), 1);
    EXPECT_EQ(link->DeckPlayerId(1), "P11");
}

TEST_F(AxonixLinkTest, ShareMadeOnceFoundAfterRestartAndRemoved) {
    ASSERT_TRUE(Load());
    ASSERT_TRUE(Scanned());
    ASSERT_NE(Share(), nullptr);
    const int id = link->ShareID();
    EXPECT_GT(id, 0);
    EXPECT_EQ(NarrowText(Share()->Name()), "Axonix");
    EXPECT_EQ(Share()->BridgeId(), link->BridgeID());
    EXPECT_TRUE(Traced("Created Axonix Share"));
    EXPECT_TRUE(CCallLog::Contains("NotifySharesChanged()"));

    ASSERT_TRUE(RestartHouse());
    // The old link went with the old house, so the pointer must be fetched again before Share() or
    // ShareID() is used.
    link = dynamic_cast<CAxonixInterface*>(system->LinkByName("Axonix"));
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->ShareID(), id);
    ASSERT_NE(Share(), nullptr);
    EXPECT_EQ(Share()->ID(), id);
    EXPECT_TRUE(Traced("Found Axonix Share"));
    // The call log spans both starts. One call in total means that the restart found the stored
    // share and did not add a second one.
    EXPECT_EQ(CCallLog::Count("AddNewShare("), 1);
    EXPECT_EQ(Share()->IsAvailable(), 1);

    link->UnInstall();
    EXPECT_TRUE(CCallLog::Contains("RemoveShare(" + std::to_string(id) + ")"));
    EXPECT_EQ(link->ShareID(), -1);
    EXPECT_EQ(CAudioServer::Instance()->NShareNames(), 0);
}

TEST_F(AxonixLinkTest, QueuedRequestIsSentAndCounted) {
    ASSERT_TRUE(Load());
    ASSERT_TRUE(Scanned());
    CNetworkBridge* bridge = link->NetworkBridge();
    ASSERT_NE(bridge, nullptr);
    // The scan has already used this bridge, so the counters are compared as differences and not
    // as absolute values.
    const auto before = bridge->GetStatistics();
    // The path is given without its leading slash, which the request text adds. The last argument
    // comes back from ID() and does not appear in the text.
    const CAxonixRequest request(server.Host(), server.Port(), "remote.php?com=playmedia&pm=P11&db=DB_AUDIO&id=77", 2003);
    EXPECT_EQ(request.ID(), 2003);
    EXPECT_EQ(request.Process(bridge, *link, "Failed to play"), 1);
    const std::string expected = "GET /remote.php?com=playmedia&pm=P11&db=DB_AUDIO&id=77 HTTP/1.1\r\nConnection: Keep-Alive\r\n\r\n";
    EXPECT_EQ(request.Text(), expected);
    const std::vector<std::string> requests = server.Requests();
    ASSERT_FALSE(requests.empty());
    // Only the beginning is compared, so whatever the server recorded after the request's own text
    // does not matter.
    EXPECT_EQ(requests.back().substr(0, expected.size()), expected);
    const auto after = bridge->GetStatistics();
    EXPECT_EQ(after.nSends - before.nSends, 1);
    EXPECT_EQ(after.nBytesSent - before.nBytesSent, request.Length());
    EXPECT_EQ(after.nReceives - before.nReceives, 1);
    EXPECT_GT(after.nBytesReceived, before.nBytesReceived);
    EXPECT_TRUE(Traced(". DoHTTPExchange"));
    EXPECT_TRUE(Traced(". succeeded"));

    server.Answer(false, false);
    // Without an answer Process returns 0 and traces the message the caller passed in, and the
    // count of receives stays where the successful exchange left it.
    EXPECT_EQ(request.Process(bridge, *link, "Failed to play"), 0);
    EXPECT_TRUE(Traced("Failed to play"));
    EXPECT_EQ(bridge->GetStatistics().nReceives, after.nReceives);
}

}  // namespace
