// The line to the panel: the status poll, frames cut by their length byte, one frame awaited with
// its time-out, user frames before poll frames and the pause after an arm.
#include "boschfixture.h"

#include "varkel/runtime/calllog.h"

namespace {

using qmtest::D9412GSimulator;

class BoschLink : public qmtest::BoschTest {};

TEST_F(BoschLink, TheStartPollsTheStatusUntracedThenResetsAndAsksEachPointsText) {
    ASSERT_NO_FATAL_FAILURE(StartLearned());
    const std::vector<std::string> lines = Lines();
    ASSERT_EQ(lines.size(), 2u + 8u);
    EXPECT_EQ(lines[0], "75 09 05 1D 06 07 0F 0D 05 00 31");
    EXPECT_EQ(lines[1], "75 03 01 09 7D");
    for (int point = 1; point <= 8; ++point) EXPECT_EQ(lines[static_cast<std::size_t>(point + 1)].substr(0, 11), "75 03 04 0" + std::to_string(point));
    EXPECT_FALSE(Traced("Send: 75 09"));
    EXPECT_TRUE(Traced("Send: 75 03 01 09 7D"));
    EXPECT_TRUE(Traced("IN:   14 51 1D 00 00 04 04"));
    EXPECT_TRUE(Traced("IN:   10 3F"));

    // The idle line asks again once the status period has passed, and only then.
    Taken();
    Passes(5);
    EXPECT_TRUE(Lines().empty());
    ASSERT_TRUE(Polled());
    EXPECT_EQ(Lines(), std::vector<std::string>{"75 09 05 1D 06 07 0F 0D 05 00 31"});
}

TEST_F(BoschLink, FramesAreCutByTheirLengthAndABadChecksumDropsOneFrameSilently) {
    ASSERT_NO_FATAL_FAILURE(StartLearned());
    const std::string faulted = D9412GSimulator::Frame(8, std::vector<std::uint8_t>(31, 0x80));
    const std::string clear = D9412GSimulator::Frame(8, std::vector<std::uint8_t>(31, 0));
    // A frame in pieces waits for the rest; two in one read are both handled, in order.
    Feed(faulted.substr(0, 2));
    Feed(faulted.substr(2, 10));
    EXPECT_FALSE(Point(1)->Bypassed());
    Feed(faulted.substr(12) + clear + faulted);
    EXPECT_TRUE(Point(1)->Bypassed());
    EXPECT_EQ(TraceCount("IN:   08 20"), 3);

    // A wrong checksum: that frame alone is dropped, without a word; the next is read after it.
    std::string spoilt = clear;
    spoilt.back() = static_cast<char>(spoilt.back() + 1);
    const std::string before = TraceLog();
    Feed(spoilt + clear.substr(0, 5));
    EXPECT_TRUE(Point(1)->Bypassed());
    EXPECT_EQ(TraceLog(), before);
    Feed(clear.substr(5));
    EXPECT_FALSE(Point(1)->Bypassed());

    // More than 1000 bytes at once are dropped with what was held; more than 1000 in all drop
    // what was held first, and the link reads on.
    Feed(faulted.substr(0, 4));
    EXPECT_EQ(Feed(std::string(1001, '\x07')), 0);
    Feed(faulted);
    EXPECT_TRUE(Point(1)->Bypassed());
    Feed(clear);
    Feed(faulted.substr(0, 30));
    Feed(faulted.substr(30) + std::string(968, '\0'));  // held, the frame would have been whole
    EXPECT_FALSE(Point(1)->Bypassed());
    Feed(faulted);
    EXPECT_TRUE(Point(1)->Bypassed());
}

TEST_F(BoschLink, SilenceEndsTheWaitAfterFiveSecondsAndMoreThanThreeInARowLoseTheAreas) {
    ASSERT_NO_FATAL_FAILURE(StartLearned());
    sim.SetAnswering(false);
    for (int timeout = 1; timeout <= 4; ++timeout) {
        Taken();
        ASSERT_TRUE(PollSent()) << timeout;
        Advance(CBoschController::kReplyMs);
        system->IdlePass();
        EXPECT_TRUE(panel->Waiting());
        Advance(1);
        system->IdlePass();
        EXPECT_FALSE(panel->Waiting());
        EXPECT_EQ(Area(1)->HasState(CSecPartition::kLinkLost), timeout > 3) << timeout;
    }
    EXPECT_EQ(TraceCount("Warning: Timeout 5001 msec"), 4);

    // One valid frame clears it; a wrong checksum leaves the wait to its time-out.
    sim.SetAnswering(true);
    {
        auto lock = sim.Lock();
        sim.SpoilNextReply();
    }
    ASSERT_TRUE(PollSent());
    Passes(10);
    EXPECT_TRUE(panel->Waiting());
    EXPECT_TRUE(Area(1)->HasState(CSecPartition::kLinkLost));
    Advance(CBoschController::kReplyMs + 1);
    system->IdlePass();
    ASSERT_TRUE(Polled());
    EXPECT_FALSE(Area(1)->HasState(CSecPartition::kLinkLost));
    EXPECT_FALSE(Area(2)->HasState(CSecPartition::kLinkLost));

    // A lost line loses the areas too.
    panel->Connected(0);
    EXPECT_TRUE(Area(2)->HasState(CSecPartition::kLinkLost));
}

TEST_F(BoschLink, UserFramesGoFirstAnArmGoesRightAfterTheAwaitedPollAndHoldsTheNextTwoSeconds) {
    ASSERT_NO_FATAL_FAILURE(StartLearned());
    sim.SetAnswering(false);
    ASSERT_TRUE(PollSent());
    // Queued while the poll is awaited: a zone text request on the poll queue, an arm and a bypass
    // on the user queue.
    panel->Reset();
    ASSERT_EQ(panel->ArmPartition(Area(1), 1, "1234"), 1);
    ASSERT_EQ(panel->BypassZone(Area(1), Point(5)), 1);
    Passes(3);
    Taken();
    sim.SetAnswering(true);
    Reply(250, {});
    ASSERT_TRUE(CommUntil([&] { return Lines().size() == 1; }));
    EXPECT_EQ(Lines()[0].substr(0, 2), "78");
    ASSERT_TRUE(CommUntil([&] { return !panel->Waiting(); }));
    Passes(5);
    EXPECT_EQ(Lines().size(), 1u);
    Advance(CBoschController::kArmPauseMs - 1);
    Passes(5);
    EXPECT_EQ(Lines().size(), 1u);
    Advance(1);
    ASSERT_TRUE(Quiet());
    const std::vector<std::string> lines = Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1], "76 03 11 05 70");
    EXPECT_EQ(lines[2], "75 03 01 09 7D");
    EXPECT_TRUE(Traced(". ACK"));
}

}  // namespace
