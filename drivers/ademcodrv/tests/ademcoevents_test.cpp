// The event notifications of both code sets, the faults they keep, and the arm and disarm
// commands with the user's code.
#include "ademcofixture.h"

namespace {

using qmtest::VistaSimulator;

class AdemcoEvents : public qmtest::AdemcoTest {
protected:
    explicit AdemcoEvents(bool fbp = false) : AdemcoTest(fbp) {}
    // Partitions 1-3 as the panel reports them, zone 1 in partition 1 and zone 2 in 1 and 2.
    void StartWithPartitions() {
        ASSERT_NO_FATAL_FAILURE(Start());
        ZonePartitions({{1, '1'}, {2, '2'}, {3, '3'}});
        ASSERT_EQ(panel->NPartitions(), 3);
        MakeZone(1, 1);
        MakeZone(2, 1)->AddToPartition(Partition(2)->ID());
    }
    void Event(int code, int number, int partition = 1) { Feed(sim.Event(code, number, partition)); }
};

class AdemcoEventsFBP : public AdemcoEvents {
protected:
    AdemcoEventsFBP() : AdemcoEvents(true) {}
};

TEST_F(AdemcoEvents, AZoneEventMakesTheZoneWhenMissingAndSetsItsPartition) {
    ASSERT_NO_FATAL_FAILURE(StartWithPartitions());
    // 2B with number 04: zone 5, made, then not in one partition: nothing more.
    Event(0x2B, 5);
    ASSERT_NE(ZoneNumber(5), nullptr);
    EXPECT_TRUE(ZoneNumber(5)->Name() == "Auto Detect Zone 5");
    EXPECT_TRUE(Traced("Adding New Zone: Auto Detect Zone 5"));
    EXPECT_TRUE(Traced("EVENT : 2B0400000000"));
    EXPECT_FALSE(ZoneNumber(5)->Faulted());
    ZoneNumber(5)->AddToPartition(Partition(3)->ID());
    Event(0x2B, 5);
    EXPECT_TRUE(ZoneNumber(5)->Faulted());
    EXPECT_FALSE(Partition(3)->HasState(CSecPartition::kReady));
    EXPECT_TRUE(Traced("EVENT NOTIFICATION 0x2B:4"));
    Event(0x2C, 5);
    EXPECT_TRUE(Partition(3)->HasState(CSecPartition::kReady));
    // 06 names a new zone as a fire alarm.
    Event(0x06, 7);
    ASSERT_NE(ZoneNumber(7), nullptr);
    EXPECT_TRUE(ZoneNumber(7)->Name() == "Fire Alarm (Zone 7)");
    // A zone in two partitions drops the event without a word; a zone code of a missing zone
    // asserts.
    Event(0x21, 2);
    EXPECT_FALSE(ZoneNumber(2)->Bypassed());
    EXPECT_FALSE(Asserted("ademco", 1220));
    Event(0x00, 9);
    EXPECT_TRUE(Asserted("ademco", 1220));
    Event(0x00, 1);
    EXPECT_TRUE(ZoneNumber(1)->Faulted());
    EXPECT_TRUE(Partition(1)->HasState(CSecPartition::kAlarm));
}

TEST_F(AdemcoEvents, ArmingEventsFindThePartitionByItsUserAndDisarmKeepsAnAlarmNotReady) {
    ASSERT_NO_FATAL_FAILURE(StartWithPartitions());
    Event(0x15, 2);
    EXPECT_TRUE(Partition(2)->HasState(CSecPartition::kArmed));
    EXPECT_EQ(Partition(2)->ArmingMode(), 1);
    Event(0x18, 3);
    EXPECT_EQ(Partition(3)->ArmingMode(), 2);
    // No partition of that user: the first.
    Event(0x01, 9);
    EXPECT_TRUE(Partition(1)->HasState(CSecPartition::kEntryDelay | CSecPartition::kExitDelay));
    Partition(2)->SetState(CSecPartition::kAlarm);
    Partition(2)->ClearState(CSecPartition::kReady);
    Event(0x16, 2);
    EXPECT_FALSE(Partition(2)->HasState(CSecPartition::kArmed));
    EXPECT_FALSE(Partition(2)->HasState(CSecPartition::kReady));
    Event(0x20, 2);
    EXPECT_FALSE(Partition(2)->HasState(CSecPartition::kAlarm));
    Event(0x16, 2);
    EXPECT_TRUE(Partition(2)->HasState(CSecPartition::kReady));
    Event(0x16, 1);
    EXPECT_FALSE(Partition(1)->HasState(CSecPartition::kEntryDelay | CSecPartition::kExitDelay));
}

// Each fault stays until its own restore code, whatever other events come between.
TEST_F(AdemcoEvents, AFaultIsKeptUntilItsRestore) {
    ASSERT_NO_FATAL_FAILURE(StartWithPartitions());
    const struct {
        int set, restore;
        const char* text;
    } faults[] = {{0x0F, 0x10, "Low Radio Battery"}, {0x11, 0x12, "Trouble"}, {0x1A, 0x1B, "Low Battery"},
                  {0x1C, 0x1D, "AC Power Fail"},     {0x23, 0x24, "Day/Night Alarm"}};
    for (const auto& f : faults) {
        Event(f.set, 1);
        Event(0x2B, 1);
        ASSERT_EQ(panel->Faults().size(), 1u) << f.text;
        EXPECT_TRUE(panel->Faults()[0] == f.text);
        Event(f.restore, 1);
        EXPECT_TRUE(panel->Faults().empty()) << f.text;
    }
    Event(0x1C, 1);
    Event(0x0F, 1);
    ASSERT_EQ(panel->Faults().size(), 2u);
    EXPECT_TRUE(panel->Faults()[0] == "Low Radio Battery");
    EXPECT_TRUE(panel->Faults()[1] == "AC Power Fail");
    Event(0x10, 1);
    ASSERT_EQ(panel->Faults().size(), 1u);
    EXPECT_TRUE(panel->Faults()[0] == "AC Power Fail");
}

TEST_F(AdemcoEvents, ArmingSendsTheUserAndTheFirstFourDigitsOfTheCodeOnly) {
    ASSERT_NO_FATAL_FAILURE(StartWithPartitions());
    EXPECT_EQ(panel->CanArmPartition(Partition(1)), 1);
    EXPECT_EQ(panel->CanArmPartition(Partition(2)), 0);
    EXPECT_EQ(panel->CanArmPartition(nullptr), 0);
    EXPECT_TRUE(Asserted("ademco", 185));
    ASSERT_EQ(panel->ArmPartition(Partition(3), 2, "123456"), 1);
    for (const std::string code : {"123", "12a4", "12\r\n", ""}) EXPECT_EQ(panel->ArmPartition(Partition(3), 1, code), 0) << code;
    EXPECT_EQ(panel->NCommandsQueued(), 1);
    ASSERT_TRUE(CommUntil([&] { return Lines().size() == 1; }));
    EXPECT_EQ(Lines()[0], VistaSimulator::Packet('a', 'a', "031234").substr(0, 14));
    // A disarm of a partition not armed also asks the zone status.
    const int asked = panel->NStatusQueued();
    ASSERT_EQ(panel->DisarmPartition(Partition(3), "1234"), 1);
    EXPECT_EQ(panel->NStatusQueued(), asked + 1);
    ASSERT_EQ(panel->StopAlarmPartition(Partition(3), "1234"), 1);
    ASSERT_TRUE(CommUntil([&] { return Lines().size() == 3; }));
    EXPECT_EQ(Lines()[2].substr(2, 8), "ad031234");
    EXPECT_EQ(TraceLog().find("1234"), std::string::npos);
}

TEST_F(AdemcoEventsFBP, TheFBPCodesFindThePartitionByItsDigit) {
    ASSERT_NO_FATAL_FAILURE(StartWithPartitions());
    Event(0xB7, 7, 2);
    EXPECT_TRUE(Partition(2)->HasState(CSecPartition::kArmed));
    EXPECT_EQ(Partition(2)->ArmingMode(), 1);
    Event(0x07, 7, 3);
    EXPECT_EQ(Partition(3)->ArmingMode(), 2);
    Event(0x08, 7, 3);
    EXPECT_FALSE(Partition(3)->HasState(CSecPartition::kArmed));
    // F5 makes zone 40 and, once it is in one partition, faults it.
    Event(0xF5, 40, 1);
    ASSERT_NE(ZoneNumber(40), nullptr);
    ZoneNumber(40)->AddToPartition(Partition(1)->ID());
    Event(0xF5, 40, 1);
    EXPECT_TRUE(ZoneNumber(40)->Faulted());
    EXPECT_FALSE(Partition(1)->HasState(CSecPartition::kReady));
    Event(0x01, 41, 1);
    EXPECT_TRUE(ZoneNumber(41)->Name() == "Fire Alarm (Zone 41)");
    // 05 for a zone no zone has changes nothing and traces nothing more.
    const std::string before = TraceLog();
    Event(0x05, 50, 1);
    const std::string after = TraceLog().substr(before.size());
    EXPECT_EQ(after.find("EVENT NOTIFICATION"), std::string::npos);
    EXPECT_EQ(panel->NZones(), 4);
    Event(0x05, 1, 1);
    EXPECT_TRUE(ZoneNumber(1)->Bypassed());
    // No partition of that digit.
    Event(0x07, 1, 9);
    EXPECT_TRUE(Asserted("AdemcoControllerFBP", 298));
    Event(0x41, 60, 1);
    EXPECT_TRUE(Asserted("AdemcoControllerFBP", 271));

    // The faults: each kept until its restore; 29 and 2A clear them all.
    Event(0x03, 1, 1);
    Event(0x89, 1, 1);
    Event(0x1B, 1, 1);
    ASSERT_EQ(panel->Faults().size(), 3u);
    EXPECT_TRUE(panel->Faults()[0] == "Low Radio Battery");
    Event(0x04, 1, 1);
    EXPECT_EQ(panel->Faults().size(), 2u);
    Event(0x29, 1, 1);
    EXPECT_TRUE(panel->Faults().empty());
}

TEST_F(AdemcoEventsFBP, TheFBPArmNamesThePartitionAndTakesLowerCaseEvents) {
    ASSERT_NO_FATAL_FAILURE(StartWithPartitions());
    ASSERT_EQ(panel->ArmPartition(Partition(3), 2, "1234"), 1);
    ASSERT_TRUE(CommUntil([&] { return Lines().size() == 1; }));
    EXPECT_EQ(Lines()[0].substr(2, 16), "aa03123403000000");
    Message('N', 'Q', "B7007000" "2" "0000000000");
    Message('n', 'Q', "B7007000" "3" "0000000000");
    EXPECT_TRUE(Partition(2)->HasState(CSecPartition::kArmed));
    EXPECT_TRUE(Partition(3)->HasState(CSecPartition::kArmed));
    // The VISTA-128BP's 12 characters are the wrong length here.
    Message('N', 'Q', "160000000000");
    EXPECT_TRUE(Traced("Unexpected Data Length for Response Type N SubType Q"));
    EXPECT_TRUE(Partition(2)->HasState(CSecPartition::kArmed));
}

}  // namespace
