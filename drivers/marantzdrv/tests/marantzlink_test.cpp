// The Marantz link against the receiver simulator on a pseudo-terminal.
#include <gtest/gtest.h>

#include <algorithm>

#include "marantzfixture.h"

namespace {

using Texts = std::vector<std::string>;
using Answer = qmtest::MarantzSimulator::Answer;

class MarantzLinkTest : public MarantzTest {};

TEST_F(MarantzLinkTest, LineComesUpWithTheLevelAndTheMainZoneQueries) {
    Start(10110);  // no internal tuner bound: level "7"
    EXPECT_EQ(simulator->Commands(), (Texts{"AST:7", "AST:7", "PWR:?", "SRC:?", "VOL:?"}));
    EXPECT_NE(simulator->Received().find("@AST:7\r@AST:7\r@PWR:?\r"), std::string::npos);
    EXPECT_EQ(Line()->ConnectionState(), CBridge::kConnected);
    EXPECT_TRUE(Traced("> Connected, MarantzInterface"));
    EXPECT_TRUE(Traced("send Marantz MSG:  PWR:?"));
    EXPECT_TRUE(Traced("receive Marantz MSG: @PWR:1"));
    EXPECT_TRUE(Traced(" CTS"));
}

TEST_F(MarantzLinkTest, NoiseBeforeAFrameIsDroppedAndTheFrameReachesTheReceiver) {
    Start(10110);
    simulator->SendRaw("xx@PWR:2\r");
    ASSERT_TRUE(CommUntil([&] { return Zone(0)->IsOn(); }));
    EXPECT_TRUE(Traced("receive Marantz MSG: @PWR:2"));
    // Two frames in one chunk, the second split over two.
    simulator->SendRaw("@AMT:2\r@MAM");
    ASSERT_TRUE(CommUntil([&] { return Zone(0)->MuteState() == 1; }));
    simulator->SendRaw(":2\r");
    ASSERT_TRUE(CommUntil([&] { return Zone(1)->MuteState() == 1; }));
}

TEST_F(MarantzLinkTest, EchoFreesTheLineAndWithoutOneTheNextCommandWaitsItsTimeOut) {
    Start(10110);
    receiver->SetMute(Zone(0), 1);
    receiver->SetMute(Zone(0), 0);
    ASSERT_TRUE(SendUntil(started + 2));  // no clock moved: the echo released the second
    simulator->SetSilent(true);
    receiver->SetMute(Zone(0), 1);
    receiver->SetMute(Zone(0), 0);
    ASSERT_TRUE(SendUntil(started + 3));
    clock.Advance(599);
    Settle();
    EXPECT_EQ(Sent(), started + 3);
    clock.Advance(1);
    ASSERT_TRUE(SendUntil(started + 4));
    EXPECT_TRUE(Traced("Command timed out MT"));
    EXPECT_EQ(SentSinceStart(), (Texts{"AMT:2", "AMT:1", "AMT:2", "AMT:1"}));
}

TEST_F(MarantzLinkTest, AckAndNakEndTheWait) {
    Start(10110);
    for (Answer answer : {Answer::kAck, Answer::kNak}) {
        simulator->SetAnswer(answer);
        const std::size_t before = Sent();
        receiver->SetMute(Zone(0), 1);
        receiver->SetMute(Zone(0), 0);
        EXPECT_TRUE(SendUntil(before + 2));
    }
    EXPECT_EQ(Zone(0)->MuteState(), 0);  // neither answer is a report
}

TEST_F(MarantzLinkTest, HoldOffKeepsTheLineQuietEvenWhenTheEchoComesAtOnce) {
    Start(10110);
    // Zone A (speaker) is off: it is switched on first, with the receiver's 4 s to wake.
    receiver->SetActiveSource(Zone(2), receiver->Source(1));
    ASSERT_TRUE(SendUntil(started + 1));
    EXPECT_EQ(LastSent(), "MSP:2");
    clock.Advance(3999);
    Settle();
    EXPECT_EQ(Sent(), started + 1);
    clock.Advance(1);
    ASSERT_TRUE(SendUntil(started + 2));
    EXPECT_EQ(LastSent(), "SSC:2");
}

TEST_F(MarantzLinkTest, MainZonePowerOnWaitsUpToThreeSecondsForItsEcho) {
    Start(10110);
    simulator->SetSilent(true);
    receiver->SetActiveSource(Zone(0), receiver->Source(1));
    ASSERT_TRUE(SendUntil(started + 1));
    EXPECT_EQ(LastSent(), "PWR:2");
    clock.Advance(2999);
    Settle();
    EXPECT_EQ(Sent(), started + 1);
    clock.Advance(1);
    ASSERT_TRUE(SendUntil(started + 2));
    EXPECT_EQ(LastSent(), "SRC:2");
}

TEST_F(MarantzLinkTest, SilentLineIsPingedThenNotRespondingAndRecoversOnTheNextByte) {
    Start(10110);
    simulator->SetSilent(true);
    clock.Advance(17001);
    system->IdlePass();
    EXPECT_TRUE(Traced("> Ping"));
    ASSERT_TRUE(SendUntil(started + 1));
    EXPECT_EQ(LastSent(), "AST:?");
    clock.Advance(3000);
    system->IdlePass();
    EXPECT_TRUE(Traced("> Not Responding"));
    EXPECT_EQ(Line()->ConnectionState(), CBridge::kNotResponding);
    EXPECT_EQ(Line()->GetStatistics().nConnectionFailures, 1);
    // A command waits for the echo of the one before it while the line is silent; it is
    // dropped when the line comes back.
    receiver->SetMute(Zone(0), 1);
    receiver->SetMute(Zone(0), 0);
    Settle();
    simulator->SetSilent(false);
    simulator->FrontPanel("PWR:2");
    ASSERT_TRUE(CommUntil([&] { return Line()->ConnectionState() == CBridge::kConnected; }));
    clock.Advance(600);
    ASSERT_TRUE(CommUntil([&] { return LastSent() == "VOL:?"; }));
    Settle();
    const Texts sent = SentSinceStart();
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "AMT:2"), 1);
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "AMT:1"), 0);
    EXPECT_TRUE(Zone(0)->IsOn());
}

}  // namespace
