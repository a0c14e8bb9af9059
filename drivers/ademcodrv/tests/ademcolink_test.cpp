// The line to the panel: the status polling and its fast window, one request awaiting its reply,
// the user commands behind it, lines cut at CR LF, and the link's loss.
#include "ademcofixture.h"

namespace {

using qmtest::VistaSimulator;

class AdemcoLink : public qmtest::AdemcoTest {};

std::string Request(const std::string& line) { return line.substr(2, 2); }

TEST_F(AdemcoLink, PollsEveryTwoSecondsAfterStartUpAndACommandAndEveryTwoMinutesOtherwise) {
    ASSERT_NO_FATAL_FAILURE(Start());
    EXPECT_EQ(panel->StatusQueryPeriod(), 2000u);
    // Without a partition the zone-to-partition report is asked first; its reply makes partitions
    // 1 and 2.
    ASSERT_TRUE(Cycle());
    const std::vector<std::string> first = Lines();
    ASSERT_EQ(first.size(), 3u);
    EXPECT_EQ(first[0], "08zp004E");
    EXPECT_EQ(first[1], "08as0064");
    EXPECT_EQ(first[2], "08zs004B");
    ASSERT_EQ(panel->NPartitions(), 2);
    // Within the minute it is not asked again.
    Taken();
    ASSERT_TRUE(Cycle());
    EXPECT_EQ(Request(Lines()[0]), "as");
    EXPECT_EQ(Request(Lines()[1]), "zs");
    EXPECT_EQ(Request(Lines()[2]), "as");
    // 30 s after the start the window closes at the next query.
    Advance(CAdemcoController::kStartWindowMs - 5 * 2000);
    ASSERT_TRUE(Poll());
    EXPECT_EQ(panel->StatusQueryPeriod(), 120000u);
    // After a minute the report comes again with the next cycle.
    Taken();
    ASSERT_TRUE(Poll());
    EXPECT_EQ(Request(Lines()[0]), "zp");

    // An arm opens the window for 10 s.
    ASSERT_EQ(panel->ArmPartition(Partition(1), 2, "1234"), 1);
    EXPECT_EQ(panel->StatusQueryPeriod(), 2000u);
    ASSERT_TRUE(Poll());
    Advance(CAdemcoController::kCommandWindowMs);
    ASSERT_TRUE(Poll());
    EXPECT_EQ(panel->StatusQueryPeriod(), 120000u);
    // A connect opens it for 30 s; a link lost marks every partition.
    panel->Connected(0);
    EXPECT_TRUE(Partition(1)->HasState(CSecPartition::kLinkLost));
    EXPECT_TRUE(Partition(2)->HasState(CSecPartition::kLinkLost));
    panel->Connected(1);
    EXPECT_EQ(panel->StatusQueryPeriod(), 2000u);
    Advance(CAdemcoController::kStartWindowMs - 2000);
    ASSERT_TRUE(Poll());
    EXPECT_EQ(panel->StatusQueryPeriod(), 2000u);
}

TEST_F(AdemcoLink, ACommandWaitsForAnyLineOrTheTimeOutWhichStartsTheCycleOver) {
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_TRUE(Cycle());
    sim.SetAnswering(false);
    Taken();
    Advance(panel->StatusQueryPeriod());
    ASSERT_TRUE(CommUntil([&] { return Lines().size() == 1; }));
    ASSERT_TRUE(panel->Waiting());
    ASSERT_EQ(panel->DisarmPartition(Partition(1), "1234"), 1);
    Passes(5);
    EXPECT_EQ(Lines().size(), 1u);
    // Any line ends the wait, a printer line too: the command goes with the next pass.
    Feed("not a packet\r\n");
    EXPECT_FALSE(panel->Waiting());
    ASSERT_TRUE(CommUntil([&] { return Lines().size() == 2; }));
    EXPECT_EQ(Lines()[1], VistaSimulator::Packet('a', 'd', "011234").substr(0, 14));

    // Silence: the next request waits 5 s, then the time-out asks every report again.
    Advance(panel->StatusQueryPeriod());
    ASSERT_TRUE(CommUntil([&] { return Lines().size() == 3; }));
    ASSERT_EQ(panel->ArmPartition(Partition(1), 1, "1234"), 1);
    Advance(CAdemcoController::kReplyMs);
    system->IdlePass();
    EXPECT_TRUE(panel->Waiting());
    EXPECT_FALSE(Partition(1)->HasState(CSecPartition::kLinkLost));
    Advance(1);
    system->IdlePass();
    EXPECT_FALSE(panel->Waiting());
    EXPECT_TRUE(Traced("Warning: Ademco Timeout 5001 msec"));
    EXPECT_EQ(panel->NStatusQueued(), 3);
    // The status query is due first; the stay waits for its reply.
    ASSERT_TRUE(CommUntil([&] { return Lines().size() == 4; }));
    EXPECT_EQ(Request(Lines()[3]), "zp");
    sim.SetAnswering(true);
    Feed(VistaSimulator::Packet('Z', 'P', std::string(96, '0')));
    ASSERT_TRUE(CommUntil([&] { return Lines().size() == 5; }));
    EXPECT_EQ(Request(Lines()[4]), "ah");
    ASSERT_TRUE(PassUntil([&] { return Partition(1)->HasState(CSecPartition::kArmed); }));  // its event

    sim.SetAnswering(false);
    Advance(panel->StatusQueryPeriod());
    ASSERT_TRUE(CommUntil([&] { return Lines().size() == 6; }));
    // A minute without any line: every partition counts as lost until a valid packet.
    Advance(CAdemcoController::kSilenceMs);
    system->IdlePass();
    EXPECT_TRUE(Partition(1)->HasState(CSecPartition::kLinkLost));
    EXPECT_TRUE(Partition(2)->HasState(CSecPartition::kLinkLost));
    Feed("P garbage\r\n");
    EXPECT_TRUE(Partition(1)->HasState(CSecPartition::kLinkLost));
    Message('A', 'S', "DDNNNNNN");
    EXPECT_FALSE(Partition(1)->HasState(CSecPartition::kLinkLost));
    EXPECT_FALSE(Partition(2)->HasState(CSecPartition::kLinkLost));
    // The codes went to the panel and into no trace.
    EXPECT_EQ(TraceLog().find("1234"), std::string::npos);
    EXPECT_TRUE(Traced("SEND: "));
}

TEST_F(AdemcoLink, LinesAreCutAtCRLFInOrderAndTheBadOnesAreKeptApart) {
    ASSERT_NO_FATAL_FAILURE(Start());
    ZonePartitions({{1, '1'}, {2, '1'}});
    MakeZone(1, 1);
    MakeZone(2, 1);
    // Two packets of one read, both handled in order: the last word is the second's.
    std::string faulted(96, '0'), clear(96, '0');
    faulted[0] = '1';
    faulted[1] = '1';
    clear[1] = '1';
    Feed(VistaSimulator::Packet('Z', 'S', faulted) + VistaSimulator::Packet('Z', 'S', clear));
    EXPECT_FALSE(ZoneNumber(1)->Faulted());
    EXPECT_TRUE(ZoneNumber(2)->Faulted());
    // Half a packet waits for the rest.
    const std::string packet = VistaSimulator::Packet('Z', 'S', faulted);
    Feed(packet.substr(0, 50));
    EXPECT_FALSE(ZoneNumber(1)->Faulted());
    Feed(packet.substr(50));
    EXPECT_TRUE(ZoneNumber(1)->Faulted());
    // A wrong checksum makes a printer line, not an error; a valid line too short for the fields
    // counts one.
    Feed("08AS0075\r\n");
    EXPECT_TRUE(Traced("PRINTER MSG: 08AS0075"));
    EXPECT_TRUE(Traced("Ignoring Invalid PRINTER MSG"));
    EXPECT_EQ(ReceiveErrors(), 0);
    Feed("06003A\r\n");
    EXPECT_EQ(ReceiveErrors(), 1);
    // More than 1024 bytes held drops them and the new ones; what follows is read again.
    Feed(std::string(1000, 'x'));
    Feed(std::string(30, 'x') + VistaSimulator::Packet('Z', 'S', clear));
    EXPECT_TRUE(ZoneNumber(1)->Faulted());
    Feed(VistaSimulator::Packet('Z', 'S', clear));
    EXPECT_FALSE(ZoneNumber(1)->Faulted());
    // Unknown messages and known ones of a wrong length are traced and change nothing.
    Message('Q', 'X', "1");
    EXPECT_TRUE(Traced("Unhandled Message Type Q SubType X"));
    Message('Z', 'S', faulted + "0");
    EXPECT_TRUE(Traced("Unexpected Data Length for Response Type Z SubType S"));
    Message('A', 'S', "AAAAAAA");
    EXPECT_TRUE(Traced("Unexpected Data Length for Response Type A SubType S"));
    EXPECT_FALSE(ZoneNumber(1)->Faulted());
    EXPECT_FALSE(Partition(1)->HasState(CSecPartition::kArmed));
}

}  // namespace
