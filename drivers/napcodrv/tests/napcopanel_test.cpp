// The panel component on the simulated GEM-X255: the partitions and zones it builds from the
// memory image, what the formatted status, status messages and the event log do to them, and the
// requests its commands send.
#include "napcofixture.h"

#include "varkel/runtime/calllog.h"

namespace {

using qmtest::GemX255Simulator;

class NapcoPanel : public qmtest::NapcoTest {
protected:
    std::string Message(int area, int event, int zone) { return std::string{1, 6, static_cast<char>(area), static_cast<char>(event), static_cast<char>(zone), 0}; }
    bool InArea(int zone, int area) { return ZoneAt(zone)->IsInPartition(Area(area)->ID()); }
};

TEST_F(NapcoPanel, TheResetReadsTheWholeImageAndBuildsThePartitionsAndZonesFromIt) {
    ASSERT_NO_FATAL_FAILURE(StartLearned(true));
    EXPECT_EQ(Count("04 80"), 4 + 160);
    EXPECT_EQ(Count("04 80 4F 80"), 1);
    EXPECT_TRUE(CCallLog::Contains("BroadcastConfigUpdate(0, Reading Memory At 00000000, 0)"));
    EXPECT_TRUE(CCallLog::Contains("BroadcastConfigUpdate(50, Reading Memory At 00002800, 0)"));
    EXPECT_TRUE(CCallLog::Contains("BroadcastConfigUpdate(99, Reading Memory At 00004F80, 0)"));
    EXPECT_TRUE(CCallLog::Contains("BroadcastConfigUpdate(100, Done, 0)"));

    ASSERT_EQ(panel->NPartitions(), 3);
    for (int area = 0; area < 3; ++area) {
        ASSERT_NE(Area(area), nullptr) << area;
        EXPECT_TRUE(Area(area)->Name() == ("Partition " + std::to_string(area + 1)).c_str()) << area;
        EXPECT_EQ(Area(area)->CtlrUser(), 0);
        EXPECT_TRUE(Area(area)->HasState(CSecPartition::kReady));
    }
    ASSERT_EQ(panel->NZones(), 5);
    const char* names[] = {"FRONT DOOR", "BACK DOOR", "HALL MOTION", "GARAGE DOOR", kLongName};
    for (int zone = 0; zone < 5; ++zone) EXPECT_TRUE(ZoneAt(zone)->Name() == names[zone]) << zone;
    EXPECT_TRUE(ZoneAt(2)->AlwaysBypassable());
    EXPECT_FALSE(ZoneAt(1)->AlwaysBypassable());
    EXPECT_TRUE(InArea(2, 0) && InArea(2, 1) && !InArea(2, 2));
    EXPECT_TRUE(InArea(3, 1) && !InArea(3, 0));
    EXPECT_TRUE(InArea(4, 2) && !InArea(4, 0));

    // The panel reprogrammed: zone 4 in no area, so area 2 goes with it; zone 1 moved to area 1.
    {
        auto lock = sim.Lock();
        sim.SetZone(4, kLongName, 0);
        sim.SetZone(1, "BACK DOOR", 0x02);
    }
    CCallLog::Clear();
    panel->Reset();
    ASSERT_TRUE(Quiet()) << TraceLog();
    EXPECT_TRUE(CCallLog::Contains("BroadcastConfigUpdate(100, Done, 0)"));
    EXPECT_EQ(panel->NZones(), 4);
    EXPECT_EQ(ZoneAt(4), nullptr);
    EXPECT_EQ(panel->NPartitions(), 2);
    EXPECT_EQ(Area(2), nullptr);
    EXPECT_TRUE(InArea(1, 1) && !InArea(1, 0));

    // A block said to lie beyond the image is refused.
    const CNapcoFrame beyond{4, 128, {0x50, 0x00, 0, 0}, {}};
    panel->HandleFrame(CNapcoFrame{4, 128, {0x50, 0x00, 0, 0}, std::vector<std::uint8_t>(128, 0xFF)}, &beyond);
    EXPECT_TRUE(Asserted(".\\napco.cpp", 999));
}

TEST_F(NapcoPanel, TheFormattedStatusFaultsZonesByTheirOptionSetsBypassAndArmsTheAreas) {
    ASSERT_NO_FATAL_FAILURE(StartLearned(true));
    ZoneAt(0)->UserData32(CNapcoController::kNormal);
    ZoneAt(1)->UserData32(CNapcoController::kNormallyClosed);
    ZoneAt(2)->UserData32(CNapcoController::kNormallyOpen);
    // Bit 2 or 6 is one sense of the loop, bit 1 or 7 the other.
    const struct {
        std::uint8_t status;
        bool normal, closed, open;
    } cases[] = {
        {0, false, false, false},
        {1 << 7, true, false, true},
        {1 << 1, true, false, true},
        {1 << 2, true, true, false},
        {1 << 6, true, true, false},
        {1 << 2 | 1 << 7, true, false, false},
    };
    for (const auto& c : cases) {
        {
            auto lock = sim.Lock();
            for (int zone = 0; zone < 3; ++zone) sim.ZoneStatus(zone) = c.status;
        }
        ASSERT_TRUE(After(10001));
        EXPECT_EQ(ZoneAt(0)->Faulted(), c.normal) << int(c.status);
        EXPECT_EQ(ZoneAt(1)->Faulted(), c.closed) << int(c.status);
        EXPECT_EQ(ZoneAt(2)->Faulted(), c.open) << int(c.status);
        EXPECT_EQ(ZoneAt(0)->UserData(), c.status) << int(c.status);
        // Zone 0 holds area 0's readiness alone; zone 2 is shared, so it holds neither.
        EXPECT_EQ(Area(0)->HasState(CSecPartition::kReady), !c.normal && !c.closed) << int(c.status);
        EXPECT_TRUE(Area(1)->HasState(CSecPartition::kReady));
    }

    // A faulted zone that is readiness-exempt, or bypassed (bit 4 or 5), leaves its area ready.
    {
        auto lock = sim.Lock();
        sim.ZoneStatus(0) = 1 << 7 | 1 << 5;
        sim.ZoneStatus(1) = 1 << 4;
        sim.ZoneStatus(2) = 0;
        sim.ZoneStatus(3) = 1 << 7 | 1 << 4;
        sim.ArmedAreas() = 0x02;
    }
    ASSERT_TRUE(After(10001));
    EXPECT_TRUE(ZoneAt(0)->Faulted() && ZoneAt(0)->Bypassed());
    EXPECT_TRUE(ZoneAt(1)->Bypassed());
    EXPECT_TRUE(ZoneAt(3)->Faulted() && ZoneAt(3)->Bypassed());
    EXPECT_TRUE(Area(0)->HasState(CSecPartition::kReady));
    EXPECT_TRUE(Area(1)->HasState(CSecPartition::kReady));
    EXPECT_TRUE(Area(1)->HasState(CSecPartition::kArmed));
    EXPECT_EQ(Area(1)->ArmingMode(), 1);
    EXPECT_FALSE(Area(0)->HasState(CSecPartition::kArmed));

    // Area 1 disarmed at the panel: its zones are no longer bypassed, those of area 0 still are.
    {
        auto lock = sim.Lock();
        sim.ArmedAreas() = 0;
    }
    Taken();
    ASSERT_TRUE(After(10001));
    EXPECT_FALSE(Area(1)->HasState(CSecPartition::kArmed));
    EXPECT_EQ(Area(1)->ArmingMode(), 0);
    EXPECT_FALSE(ZoneAt(3)->Bypassed());
    EXPECT_TRUE(ZoneAt(0)->Bypassed());
    EXPECT_TRUE(ZoneAt(1)->Bypassed());
}

TEST_F(NapcoPanel, ArmAndDisarmGoAsKind25WithThePanelUserAndThenTheArmedAreasArePolledEveryFiveSeconds) {
    ASSERT_NO_FATAL_FAILURE(StartLearned(true));
    Taken();
    EXPECT_EQ(panel->ArmPartition(Area(0), 1, "1234"), 1);
    ASSERT_TRUE(Quiet());
    EXPECT_EQ(Count("19 00 01 01 01 80"), 1);
    {
        auto lock = sim.Lock();
        EXPECT_EQ(sim.ArmedAreas(), 0x01);
    }
    // Within 10 s of a command only the armed areas, every 5 s.
    Taken();
    ASSERT_TRUE(After(5001));
    EXPECT_EQ(Lines(), (std::vector<std::string>{"HANDSHAKE", "1A 06 00 00 00 00 01 02 03 04 05 06", "39 00 00 08 00 00"}));
    EXPECT_TRUE(Area(0)->HasState(CSecPartition::kArmed));
    Taken();
    ASSERT_TRUE(After(2000));
    EXPECT_TRUE(Lines().empty());

    // User 4 (code 905, its 0 kept as 10) disarms area 1; automatic arming goes as user 0.
    EXPECT_EQ(panel->DisarmPartition(Area(0), "905"), 1);
    EXPECT_EQ(panel->StopAlarmPartition(Area(1), "1234"), 1);
    EXPECT_EQ(panel->AutoArmPartition(Area(2), 1), 1);
    Taken();
    ASSERT_TRUE(Quiet());
    EXPECT_EQ(Count("19 00 03 05 01 80"), 1);
    EXPECT_EQ(Count("19 00 03 01 02 80"), 1);
    EXPECT_EQ(Count("19 00 01 00 04 80"), 1);

    // A code that is no user's, or no code a panel takes, sends nothing.
    for (const char* code : {"9999", "12a4", "1234567", "", "0000"}) {
        EXPECT_EQ(panel->ArmPartition(Area(0), 1, code), 0) << code;
        EXPECT_EQ(panel->DisarmPartition(Area(0), code), 0) << code;
    }
    EXPECT_EQ(panel->NCommandsQueued(), 0);

    // Ten seconds after the last command the full poll is back.
    Taken();
    ASSERT_TRUE(After(10001));
    EXPECT_EQ(Count("39 00 00 01"), 2);
}

TEST_F(NapcoPanel, BypassAndUnbypassSendTheMapOfEveryBypassedZone) {
    ASSERT_NO_FATAL_FAILURE(StartLearned(true));
    EXPECT_EQ(panel->BypassZone(Area(0), ZoneAt(1)), 1);
    EXPECT_EQ(panel->BypassZone(Area(0), ZoneAt(2)), 1);
    EXPECT_EQ(panel->UnbypassZone(Area(0), ZoneAt(1)), 1);
    ASSERT_TRUE(Quiet());
    EXPECT_EQ(Count("1B 0C 00 00 00 00 02 00 00 00 00 00 00 00 00 00 00 00"), 1);
    EXPECT_EQ(Count("1B 0C 00 00 00 00 06 00 00 00 00 00 00 00 00 00 00 00"), 1);
    EXPECT_EQ(Count("1B 0C 00 00 00 00 04 00 00 00 00 00 00 00 00 00 00 00"), 1);
    EXPECT_FALSE(ZoneAt(1)->Bypassed());
    // The panel's bypass bits follow, and the next status poll shows them.
    ASSERT_TRUE(After(10001));
    EXPECT_TRUE(ZoneAt(2)->Bypassed());
    EXPECT_FALSE(ZoneAt(1)->Bypassed());
}

TEST_F(NapcoPanel, StatusMessagesDriveZonesAreasAndTroubles) {
    ASSERT_NO_FATAL_FAILURE(StartLearned(true));
    ZoneAt(0)->UserData32(CNapcoController::kNormal);
    ZoneAt(1)->UserData32(CNapcoController::kNormallyClosed);
    ZoneAt(2)->UserData32(CNapcoController::kNormallyOpen);
    // Zone events: 192 and 193 fault by the option, 194 restores; 196 and 197 bypass.
    const struct {
        int event;
        bool normal, closed, open;
    } zones[] = {{193, true, false, true}, {194, false, false, false}, {192, true, true, false}, {194, false, false, false}};
    for (const auto& c : zones) {
        for (int zone = 1; zone <= 3; ++zone) Feed(Message(1, c.event, zone));
        EXPECT_EQ(ZoneAt(0)->Faulted(), c.normal) << c.event;
        EXPECT_EQ(ZoneAt(1)->Faulted(), c.closed) << c.event;
        EXPECT_EQ(ZoneAt(2)->Faulted(), c.open) << c.event;
    }
    Feed(Message(1, 193, 1));
    EXPECT_FALSE(Area(0)->HasState(CSecPartition::kReady));
    Feed(Message(1, 196, 1));
    EXPECT_TRUE(ZoneAt(0)->Bypassed());
    EXPECT_TRUE(Area(0)->HasState(CSecPartition::kReady));

    // Area events, on area number A - 1.
    const struct {
        int event, set, clear;
    } areas[] = {
        {16, CSecPartition::kFire, 0},
        {17, 0, CSecPartition::kFire},
        {128, CSecPartition::kArmed, 0},
        {132, CSecPartition::kAlarm, 0},
        {129, 0, CSecPartition::kAlarm | CSecPartition::kArmed},
        {48, CSecPartition::kArmed, 0},
        {32, 0, CSecPartition::kArmed},
        {131, 0, CSecPartition::kReady},
        {132, CSecPartition::kAlarm, 0},
        {130, CSecPartition::kReady, CSecPartition::kAlarm | CSecPartition::kArmed},
    };
    for (const auto& c : areas) {
        Feed(Message(2, c.event, 0));
        EXPECT_EQ(Area(1)->State() & (c.set | c.clear), c.set) << c.event;
    }
    // A disarm of an armed area unbypasses its zones.
    Feed(Message(1, 128, 0));
    Feed(Message(1, 32, 0));
    EXPECT_FALSE(ZoneAt(0)->Bypassed());

    // Troubles: each raised and cleared by its own codes, the fault list rebuilt in table order.
    for (int event : {74, 72, 81}) Feed(Message(1, event, 0));
    EXPECT_EQ(panel->Faults(), (std::vector<CQMString>{CQMString("Low Battery"), CQMString("AC Fail")}));
    EXPECT_TRUE(Traced("Low Battery Faulted"));
    Feed(Message(1, 73, 0));
    EXPECT_EQ(panel->Faults(), std::vector<CQMString>{CQMString("AC Fail")});
    EXPECT_TRUE(Traced("Low Battery Fault Clear"));

    // From the panel's line between the exchanges.
    ASSERT_TRUE(sim.StatusMessage(1, 16, 0));
    EXPECT_TRUE(PassUntil([&] { return Area(0)->HasState(CSecPartition::kFire); }));
    EXPECT_TRUE(Traced("STATMSG: 01 06 01 10 00 00"));
}

TEST_F(NapcoPanel, TheLogPointerQueuesTheLogBlocksWhoseReplayAppliesAllButTheLastEntry) {
    ASSERT_NO_FATAL_FAILURE(StartLearned(true));
    {
        auto lock = sim.Lock();
        // 14 entries: two blocks; area 1 armed, AC failed and restored, low battery, zone 1 faulted.
        std::vector<std::uint8_t>& log = sim.Log();
        const int events[][3] = {{1, 128, 0}, {1, 74, 0}, {1, 75, 0}, {1, 72, 0}, {1, 16, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0},
                                 {0, 0, 0},   {0, 0, 0},  {0, 0, 0},  {0, 0, 0},  {1, 193, 1}, {2, 128, 0}};
        for (int i = 0; i < 14; ++i) {
            log[static_cast<std::size_t>(10 * i)] = static_cast<std::uint8_t>(events[i][0]);
            log[static_cast<std::size_t>(10 * i + 5)] = static_cast<std::uint8_t>(events[i][1]);
            log[static_cast<std::size_t>(10 * i + 6)] = static_cast<std::uint8_t>(events[i][2]);
        }
    }
    Reply(50, {31, 0xFC, 0, 0}, {14, 0, 14, 0});
    EXPECT_TRUE(Traced("QUEING LOG DATA 0x0000"));
    EXPECT_TRUE(Traced("QUEING LOG DATA 0x0080"));
    EXPECT_FALSE(Traced("QUEING LOG DATA 0x0100"));
    Taken();
    ASSERT_TRUE(Quiet()) << TraceLog();
    EXPECT_EQ(Count("32 80 00 00 00 00"), 1);
    EXPECT_EQ(Count("32 80 00 80 00 00"), 1);
    EXPECT_TRUE(Traced("LOG DATA 0x0080 RELATIVE TO START"));
    EXPECT_TRUE(Area(0)->HasState(CSecPartition::kArmed));
    EXPECT_TRUE(Area(0)->HasState(CSecPartition::kFire));
    EXPECT_TRUE(ZoneAt(0)->Faulted());
    EXPECT_EQ(panel->Faults(), (std::vector<CQMString>{CQMString("Fire"), CQMString("Low Battery")}));
    // The last entry is traced and not applied.
    EXPECT_FALSE(Area(1)->HasState(CSecPartition::kArmed));

    // A block beyond the log image is refused.
    Reply(50, {0x1F, 0x00, 0, 0}, std::vector<std::uint8_t>(128, 0xFF));
    EXPECT_TRUE(Traced("Invalid Log Data Offset"));
}

TEST_F(NapcoPanel, TheSavedImageHoldsNoUserCodesWhichAreReadAgainAfterTheStart) {
    ASSERT_NO_FATAL_FAILURE(StartLearned(true));
    EXPECT_EQ(panel->FindPanelUser("1234"), 0);
    EXPECT_EQ(panel->FindPanelUser("905"), 4);
    ASSERT_EQ(system->SaveData(), 1);
    EXPECT_EQ(root.ReadFile("house.dat").find("123456"), std::string::npos);
    ASSERT_TRUE(RestartHouse());
    panel = Component<CNapcoController>("Panel");
    ASSERT_NE(panel, nullptr);
    const std::vector<std::uint8_t>& image = panel->MemoryImage();
    EXPECT_TRUE(std::all_of(image.begin(), image.begin() + CNapcoController::kUserCodeEnd, [](std::uint8_t b) { return b == 0; }));
    EXPECT_EQ(image[4096], 'F');
    EXPECT_EQ(panel->NZones(), 5);
    EXPECT_EQ(panel->FindPanelUser("1234"), -1);
    Taken();
    ASSERT_TRUE(Quiet()) << TraceLog();
    // The house asks for a reset at each start too: the code blocks come first.
    const std::vector<std::string> reads = Lines();
    ASSERT_GE(reads.size(), 6u);
    EXPECT_EQ(std::vector<std::string>(reads.begin() + 2, reads.begin() + 6),
              (std::vector<std::string>{"04 80 00 00 00 00", "04 80 00 80 00 00", "04 80 01 00 00 00", "04 80 01 80 00 00"}));
    EXPECT_EQ(panel->FindPanelUser("1234"), 0);
}

}  // namespace
