// The line to the panel: packets cut from what arrives, one request outstanding with its time-out,
// commands before status requests.
#include "elkfixture.h"

namespace {

using qmtest::ELKM1Simulator;

class ELKPort : public qmtest::ELKTest {};

TEST_F(ELKPort, PacketsAreCutAtCRLFInOrderAndBadOnesAreTracedAndDropped) {
    ASSERT_NO_FATAL_FAILURE(StartLearned());
    // Leading CR LF pairs are skipped; two packets of one read are both handled, in order.
    Feed("\r\n\r\n" + ELKM1Simulator::Packet("ZC", "0019") + ELKM1Simulator::Packet("ZC", "0029"));
    EXPECT_TRUE(ZoneNumber(1)->Faulted());
    EXPECT_TRUE(ZoneNumber(2)->Faulted());
    Feed(ELKM1Simulator::Packet("ZC", "0019") + ELKM1Simulator::Packet("ZC", "0012"));
    EXPECT_FALSE(ZoneNumber(1)->Faulted());

    // A packet whose checksum fails: traced and dropped.
    Feed("0AZC001800C8\r\n");
    EXPECT_TRUE(Traced("Invalid Message"));
    EXPECT_TRUE(ZoneNumber(2)->Faulted());
    // Half a packet waits for the rest.
    const std::string packet = ELKM1Simulator::Packet("ZC", "0022");
    Feed(packet.substr(0, 7));
    EXPECT_TRUE(ZoneNumber(2)->Faulted());
    Feed(packet.substr(7));
    EXPECT_FALSE(ZoneNumber(2)->Faulted());

    // More than the buffer holds without a packet empties it; what follows is read again.
    Feed(std::string(600, 'x'));
    Feed(ELKM1Simulator::Packet("ZC", "0019"));
    EXPECT_TRUE(ZoneNumber(1)->Faulted());
    // Bytes that would overflow it push out the old ones, which would have spoilt the packet.
    Feed(std::string(400, 'x'));
    Feed(ELKM1Simulator::Packet("ZS", std::string(208, '2')));
    EXPECT_FALSE(ZoneNumber(1)->Faulted());
}

TEST_F(ELKPort, ARequestWaitsForAnyPacketOrFiveSecondsAndIsNotSentAgain) {
    ASSERT_NO_FATAL_FAILURE(StartLearned());
    sim.SetAnswering(false);
    Taken();
    ASSERT_EQ(panel->DisarmPartition(Area(1), "1234"), 1);
    ASSERT_TRUE(CommUntil([&] { return Lines().size() == 1; }));
    EXPECT_TRUE(panel->Waiting());
    ASSERT_EQ(panel->BypassZone(Area(1), ZoneNumber(2)), 1);
    Passes(5);
    EXPECT_EQ(Lines().size(), 1u);

    // An invalid packet ends the wait as well as a good one.
    Feed("0AZC001800C8\r\n");
    EXPECT_FALSE(panel->Waiting());
    ASSERT_TRUE(CommUntil([&] { return Lines().size() == 2; }));
    EXPECT_EQ(Lines()[1].substr(2, 2), "zb");
    EXPECT_TRUE(panel->Waiting());

    // Silence: after 5 s the time-out, every area marked lost, and the next request goes.
    Advance(CELKM1Controller::kReplyMs - 1);
    system->IdlePass();
    EXPECT_TRUE(panel->Waiting());
    Advance(1);
    system->IdlePass();
    EXPECT_FALSE(panel->Waiting());
    EXPECT_TRUE(Traced("Warning: ELKM1 Timeout 5000 msec"));
    EXPECT_TRUE(Area(1)->HasState(CSecPartition::kLinkLost));
    EXPECT_TRUE(Area(2)->HasState(CSecPartition::kLinkLost));
    Passes(5);
    EXPECT_EQ(Count("a0"), 1);
    EXPECT_EQ(Count("zb"), 1);
}

TEST_F(ELKPort, CommandsGoBeforeTheStatusRequests) {
    ASSERT_NO_FATAL_FAILURE(StartLearned());
    sim.SetAnswering(false);
    ASSERT_EQ(panel->DisarmPartition(Area(1), "1234"), 1);
    ASSERT_TRUE(CommUntil([&] { return Count("a0") == 1; }));
    // The minute passes while the disarm waits: the status requests are queued behind the bypass.
    Advance(CELKM1Controller::kStatusMs + 1);
    ASSERT_EQ(panel->BypassZone(Area(1), ZoneNumber(2)), 1);
    system->IdlePass();  // the time-out
    Taken();
    sim.SetAnswering(true);
    Advance(2000);
    ASSERT_TRUE(Quiet());
    const std::vector<std::string> lines = Lines();
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(lines[0].substr(2, 2), "zb");
    EXPECT_EQ(lines[1].substr(2, 2), "zs");
    EXPECT_EQ(lines[4].substr(2, 2), "lw");
}

}  // namespace
