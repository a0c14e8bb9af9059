// What the arming, zone-to-partition and zone status reports and the printer lines do to the
// partitions and zones.
#include "ademcofixture.h"


namespace {

using qmtest::VistaSimulator;

class AdemcoReports : public qmtest::AdemcoTest {
protected:
    void Print(const std::string& keyword, int partition, int number, const std::string& name = "Garage Door") {
        Feed(VistaSimulator::Printed(keyword, partition, number, 'S', name));
    }
    // Zones count from 1 and the string from 0, so {9, '1'} puts a '1' at index 8; a zone outside
    // 1 to 96 would write outside the string.
    static std::string Digits(const std::vector<std::pair<int, char>>& zones, char others = '0') {
        std::string report(96, others);
        for (const auto& [zone, digit] : zones) report[static_cast<std::size_t>(zone - 1)] = digit;
        return report;
    }
};

TEST_F(AdemcoReports, TheArmingReportAppliesUpToTheFirstOtherCharacter) {
    ASSERT_NO_FATAL_FAILURE(Start());
    ZonePartitions({{1, '1'}, {2, '2'}, {3, '3'}});
    ASSERT_EQ(panel->NPartitions(), 3);
    Partition(1)->ArmingMode(2);
    Partition(1)->SetState(CSecPartition::kArmed | CSecPartition::kEntryDelay | CSecPartition::kExitDelay);
    // Position in the report is the partition number: 'D' disarms partition 1, 'A' arms partition
    // 2 in mode 2, and the 'x' in third place leaves partition 3 unarmed.
    Message('A', 'S', "DAxAAAAA");
    EXPECT_FALSE(Partition(1)->HasState(CSecPartition::kArmed | CSecPartition::kEntryDelay | CSecPartition::kExitDelay));
    EXPECT_TRUE(Partition(2)->HasState(CSecPartition::kArmed));
    EXPECT_EQ(Partition(2)->ArmingMode(), 2);
    EXPECT_FALSE(Partition(3)->HasState(CSecPartition::kArmed));
    EXPECT_TRUE(Traced("ARMING REPORT : DAxAAAAA"));
    Message('A', 'S', "NHNNNNNN");
    EXPECT_EQ(Partition(2)->ArmingMode(), 1);
    EXPECT_TRUE(Partition(2)->HasState(CSecPartition::kArmed));
}

TEST_F(AdemcoReports, TheZoneToPartitionReportMakesThePartitionsAndMovesTheZonesIntoTheirOwn) {
    ASSERT_NO_FATAL_FAILURE(Start());
    // Only the '2' makes a partition here: the 'x' and the '9' make none, which is why the count
    // below is 1.
    ZonePartitions({{5, '2'}, {6, 'x'}, {7, '9'}});
    ASSERT_EQ(panel->NPartitions(), 1);
    CSecPartition* two = Partition(2);
    ASSERT_NE(two, nullptr);
    EXPECT_TRUE(two->Name() == "Auto Detect Partition 2");
    EXPECT_EQ(two->CtlrUser(), 2);
    EXPECT_TRUE(two->HasState(CSecPartition::kReady));
    EXPECT_TRUE(Traced("ADEMCO: Adding Partition 2 : Used by Zone 5"));

    ZonePartitions({{5, '1'}});
    CSecZone* zone = MakeZone(5, 1);
    zone->AddToPartition(two->ID());
    ZonePartitions({{5, '2'}});
    // Exclusive is the point: membership in partition 2 was already there from AddToPartition, so
    // after the report it has to be the only one.
    EXPECT_TRUE(zone->IsInPartitionExclusive(two->ID()));
    EXPECT_TRUE(Traced("ADEMCO: Zone Assigned to new Partition"));
    EXPECT_EQ(panel->NPartitions(), 2);
}

TEST_F(AdemcoReports, TheZoneStatusSetsTheFourFlagsAndANewZoneIsBelievedAtTheThirdReport) {
    ASSERT_NO_FATAL_FAILURE(Start());
    ZonePartitions({{1, '1'}});
    CSecZone* zone = MakeZone(1, 1);
    // The digit is a sum of flags: 9 is 8 + 1, bypassed and faulted.
    Message('Z', 'S', Digits({{1, '9'}}));
    EXPECT_TRUE(zone->Faulted());
    EXPECT_TRUE(zone->Bypassed());
    EXPECT_FALSE(zone->Trouble());
    EXPECT_FALSE(zone->Alarm());
    EXPECT_TRUE(zone->DataReady());
    EXPECT_TRUE(Partition(1)->HasState(CSecPartition::kReady));  // bypassed: still ready
    EXPECT_TRUE(Traced("ADEMCO STATUS CHANGED: Zn Zone 1 FT 1 TR 0 BY 1 AL 0"));
    Message('Z', 'S', Digits({{1, '1'}}));
    EXPECT_FALSE(Partition(1)->HasState(CSecPartition::kReady));
    // 6 is 4 + 2, which raises trouble and alarm together; the zone's alarm also puts its
    // partition in alarm.
    Message('Z', 'S', Digits({{1, '6'}}));
    EXPECT_TRUE(zone->Trouble());
    EXPECT_TRUE(zone->Alarm());
    EXPECT_TRUE(Partition(1)->HasState(CSecPartition::kAlarm));
    // Fire is set by hand so that the all-zero report has to clear it along with the alarm the '6'
    // raised.
    Partition(1)->SetState(CSecPartition::kFire);
    Message('Z', 'S', Digits({}));
    EXPECT_TRUE(Partition(1)->HasState(CSecPartition::kReady));
    EXPECT_FALSE(Partition(1)->HasState(CSecPartition::kAlarm | CSecPartition::kFire));

    // Zone 8 twice and then closed, zone 9 three times in a row.
    Message('Z', 'S', Digits({{8, '1'}, {9, '1'}}));
    Message('Z', 'S', Digits({{8, '1'}, {9, '1'}}));
    Message('Z', 'S', Digits({{9, '1'}}));
    // Zone 8 is now open for the third time in all, but the closed report before this one broke
    // its run, so it is not made. Zone 9 had its three in a row and stays although it is closed
    // now.
    Message('Z', 'S', Digits({{8, '1'}, {9, '0'}}));
    EXPECT_EQ(ZoneNumber(8), nullptr);
    ASSERT_NE(ZoneNumber(9), nullptr);
    EXPECT_TRUE(ZoneNumber(9)->Name() == "Auto Detect Zone 9");
    EXPECT_TRUE(Traced("Adding New Zone: Auto Detect Zone 9"));
    EXPECT_EQ(panel->NZones(), 2);
}

TEST_F(AdemcoReports, APrinterLineMakesItsPartitionAndZoneAndTheNextOneFaultsIt) {
    ASSERT_NO_FATAL_FAILURE(Start());
    ZonePartitions({{1, '1'}});
    // The first line only makes what it names: partition 2 goes into alarm, but zone 17 is left
    // unfaulted until the same line comes again.
    Print(" BURGLARY ", 2, 17);
    CSecPartition* two = Partition(2);
    ASSERT_NE(two, nullptr);
    EXPECT_TRUE(two->Name() == "Partition 2");
    EXPECT_TRUE(two->HasState(CSecPartition::kAlarm));
    CSecZone* zone = ZoneNumber(17);
    ASSERT_NE(zone, nullptr);
    EXPECT_TRUE(zone->Name() == "Garage Door");
    EXPECT_TRUE(zone->IsInPartitionExclusive(two->ID()));
    EXPECT_FALSE(zone->Faulted());
    Print(" BURGLARY ", 2, 17);
    EXPECT_TRUE(zone->Faulted());
    EXPECT_FALSE(two->HasState(CSecPartition::kReady));
    Print(" RESTORE ", 2, 17);
    EXPECT_FALSE(zone->Faulted());
    EXPECT_TRUE(two->HasState(CSecPartition::kReady));
    // A zone found by the status report takes the printed name.
    ZonePartitions({{1, '1'}});
    // Three reports in a row, because a new zone is made only at the third.
    for (int i = 0; i < 3; ++i) Message('Z', 'S', Digits({{3, '1'}}));
    ASSERT_NE(ZoneNumber(3), nullptr);
    Print(" FAULT ", 1, 3, "Living Room");
    EXPECT_TRUE(ZoneNumber(3)->Name() == "Living Room");
    EXPECT_TRUE(ZoneNumber(3)->IsInPartition(Partition(1)->ID()));

    // The partition states.
    const struct {
        const char* keyword;
        // Bits that must be on and bits that must be off after the line, and the arming mode
        // expected then. The rows run in order on one partition, so the mode carries over:
        // DISARMED still expects the 1 of ARMED-STAY, CANCEL and FIRE RST the 2 of ARMED.
        int set, cleared, mode;
    } states[] = {{" ARMED-STAY ", CSecPartition::kArmed, 0, 1}, {" DISARMED ", 0, CSecPartition::kArmed, 1},
                  {" ARMED ", CSecPartition::kArmed, 0, 2},      {" CANCEL ", 0, CSecPartition::kAlarm, 2},
                  {" FIRE RST ", 0, CSecPartition::kFire, 2}};
    // Alarm and fire are set so that CANCEL and FIRE RST have something to clear, and link lost so
    // that the first line has to clear it.
    two->SetState(CSecPartition::kAlarm | CSecPartition::kFire | CSecPartition::kLinkLost);
    for (const auto& s : states) {
        Feed(VistaSimulator::Printed(s.keyword, 2, 1, 'U', ""));
        EXPECT_EQ(two->State() & (s.set | s.cleared), s.set) << s.keyword;
        EXPECT_EQ(two->ArmingMode(), s.mode) << s.keyword;
        EXPECT_FALSE(two->HasState(CSecPartition::kLinkLost));
    }

    // Malformed lines are traced and dropped; a partition digit 0 makes none.
    std::string bad = VistaSimulator::Printed(" BURGLARY ", 1, 18, 'S', "Shed");
    // One changed character is enough to spoil a line that would otherwise make zone 18.
    bad[44] = 'U';
    Feed(bad);
    EXPECT_TRUE(Traced("BAD P.MSG"));
    Feed("P1 too short\r\n");
    EXPECT_TRUE(Traced("Ignoring Invalid PRINTER MSG"));
    Print(" FAULT ", 0, 19, "Shed");
    EXPECT_EQ(ZoneNumber(18), nullptr);
    EXPECT_EQ(ZoneNumber(19), nullptr);
    EXPECT_EQ(panel->NPartitions(), 2);
}

}  // namespace
