// The music server's link on the simulated server: the greeting and the group lists of every
// connection, the retries, the dropped connections and the lines the server sends by itself.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drivers/escientdrv/tests/fireballfixture.h"
#include "varkel/runtime/calllog.h"

namespace {

using qmtest::FireballServer;

// Each test sets the simulated server's switches through Server(), which holds the wire's lock,
// then runs core passes until an effect shows. Results are read from three places: the commands
// the server logged, the wire's connection count and the trace. The clock is a fake one, so pauses
// and time-outs pass when a test calls Advance(), and plain passes before that show that nothing
// happens early. Most tests call Ready() first, so that the commands of connecting are not
// mistaken for the effect under test.
class EscientLinkTest : public qmtest::FireballFixture {};

TEST_F(EscientLinkTest, GreetsAndLoadsTheGroupListsInOrder) {
    ASSERT_TRUE(Ready());
    const std::vector<FireballServer::Command> log = Server([&] { return server.log; });
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log[0].messageClass, 70);
    EXPECT_EQ(log[0].code, 2);
    EXPECT_EQ(log[0].fields, std::vector<std::string>{"10"});
    std::vector<std::string> types;
    for (const auto& command : Sent(20, 1)) types.push_back(command.fields[0]);
    EXPECT_EQ(types, (std::vector<std::string>{"01", "91", "03"}));
    const std::vector<GroupEntry> groups = music->MusicGroups().Groups();
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[1].name, "PLAYLISTS");
    EXPECT_EQ(groups[1].groupId, 2);
    EXPECT_EQ(groups[0].titles, 3);
    EXPECT_EQ(music->Port(), wire.Port());
    EXPECT_TRUE(PassUntil([&] { return music->MP3Source().GetMode() == CEscientMP3::kReady; }));
    EXPECT_TRUE(Traced("Found 2 Groups Type (1)"));
}

TEST_F(EscientLinkTest, AnEmptyGroupListLoads) {
    // Key 3 is the radio list. Ready() waits for Loaded(), so a list that arrives with no entries
    // has to count as loaded, or the wait would fail.
    Server([&] { return server.groups[3].clear(), 0; });
    ASSERT_TRUE(Ready());
    EXPECT_TRUE(music->RadioGroups().Groups().empty());
}

TEST_F(EscientLinkTest, AFailedGroupLoadIsTriedAgainAfterItsPause) {
    Server([&] { return server.refuseCode = 5, server.refuseClass = 20, 0; });
    ASSERT_TRUE(PassUntil([&] { return Sent(20, 1).size() >= 1; }));
    Passes(20);
    EXPECT_EQ(Sent(20, 1).size(), 1u);
    // The pause is tried at its edge: one millisecond short still shows a single request, and the
    // next millisecond brings the second attempt.
    Advance(CEscientMP3::kGroupRetryMs - 1);
    Passes(5);
    EXPECT_EQ(Sent(20, 1).size(), 1u);
    Advance(1);
    // The count of 2 is the first failure plus the retry's. That second failure starts a new
    // pause, hence the full kGroupRetryMs below.
    ASSERT_TRUE(PassUntil([&] { return TraceCount("the groups of type 1 could not be loaded") == 2; }));
    Server([&] { return server.refuseCode = 0, 0; });
    Advance(CEscientMP3::kGroupRetryMs);
    EXPECT_TRUE(Ready());
}

TEST_F(EscientLinkTest, ARefusedCommandDropsTheConnectionAndTheLinkConnectsAgain) {
    ASSERT_TRUE(Ready());
    Server([&] { return server.refuseCode = 3, 0; });
    music->HandlePrev();
    ASSERT_TRUE(PassUntil([&] { return wire.Connections() >= 2; }));
    Server([&] { return server.refuseCode = 0, 0; });
    Advance(CEscientMP3::kGroupRetryMs);  // the groups may have been refused meanwhile
    EXPECT_TRUE(Ready());
    EXPECT_GE(Sent(70, 2).size(), 2u);
}

TEST_F(EscientLinkTest, AMissingAcknowledgementFailsAfterItsTimeOut) {
    ASSERT_TRUE(Ready());
    Server([&] { return server.leaveOutAck = true, 0; });
    music->HandlePrev();
    ASSERT_TRUE(PassUntil([&] { return Sent(10, 57).size() == 1; }));
    Passes(10);
    EXPECT_EQ(wire.Connections(), 1);
    // Acknowledgements return before the clock moves, so the command already sent stays unanswered
    // while the next connection can load normally.
    Server([&] { return server.leaveOutAck = false, 0; });
    Advance(CEscientProc::kAckMs);
    EXPECT_TRUE(PassUntil([&] { return wire.Connections() >= 2; }));
    EXPECT_TRUE(Traced("Response TimeOut"));
}

TEST_F(EscientLinkTest, LinesThatAreNotEscientAreIgnored) {
    Server([&] { return server.noiseFirst = true, 0; });
    ASSERT_TRUE(Ready());
    ASSERT_TRUE(Push("NOISE\r" + FireballServer::Message(2, 7)));
    EXPECT_TRUE(PassUntil([&] { return Traced("Database Reset"); }));
    EXPECT_GT(music->GetStatistics().nReceiveErrors, 0);
}

TEST_F(EscientLinkTest, AnOverlongLineIsDroppedAndTheLinkReadsOn) {
    ASSERT_TRUE(Ready());
    ASSERT_TRUE(Push(std::string(CEscientMP3::kLineBuffer + 100, 'x')));
    ASSERT_TRUE(PassUntil([&] { return Traced("WARNING: Recv Buffer Full"); }));
    // The leading \r ends the overlong line; without it the message would be read as more of that
    // line.
    ASSERT_TRUE(Push("\r" + FireballServer::Message(2, 1, {"POWER ON"})));
    EXPECT_TRUE(PassUntil([&] { return Traced("Database Reset"); }));
}

TEST_F(EscientLinkTest, PowerOffDoesNotResetTheLibrary) {
    ASSERT_TRUE(Ready());
    // The play status serves as a marker: once its ESCX0204 is traced, the OFF line ahead of it
    // has been handled, so the missing reset means something.
    ASSERT_TRUE(Push(FireballServer::Message(2, 1, {"OFF"}) + FireballServer::PlayStatus(2, 0, "", "", "", 0)));
    ASSERT_TRUE(PassUntil([&] { return Traced("RECV: ESCX0204"); }));
    EXPECT_FALSE(Traced("Database Reset"));
}

TEST_F(EscientLinkTest, AServerThatDropsTheConnectionIsConnectedAgain) {
    ASSERT_TRUE(Ready());
    wire.DropConnection();
    ASSERT_TRUE(PassUntil([&] { return Sent(70, 2).size() >= 2; }));
    EXPECT_TRUE(Ready());
    // Three group lists for each of two connections: 3 + 3 = 6.
    EXPECT_EQ(Sent(20, 1).size(), 6u);
}

TEST_F(EscientLinkTest, ThePlayModeIsPolledWhenNothingElseWaits) {
    ASSERT_TRUE(Ready());
    // Mode 6 has to come out as shuffle on and repeat off.
    Server([&] { return server.playMode = 6, 0; });
    Passes(5);
    EXPECT_TRUE(Sent(50, 2).empty());
    Advance(CEscientMP3::kPollMs + 1);
    ASSERT_TRUE(PassUntil([&] { return !Sent(50, 2).empty() && music->NowPlaying().IsShuffle(); }));
    EXPECT_FALSE(music->NowPlaying().IsRepeat());
}

}  // namespace
