// The ComfortZone II zone thermostat: its zone state machine from the bus flags, and the core's
// mode, fan, set point, program and schedule changes out to the master as modified rows.
#include "cziifixture.h"
#include "drivers/infrastructure_drv/SM_Transition.h"
#include "varkel/climate/hvacserver.h"
#include "varkel/runtime/calllog.h"

namespace qmtest {
namespace {

using Texts = std::vector<std::string>;

// Wednesday 16 December 2026, 10:20: the starting program's Day period (8:00) is in force.
platform::SystemTime Wednesday() {
    platform::SystemTime t;
    t.wYear = 2026, t.wMonth = 12, t.wDay = 16, t.wHour = 10, t.wMinute = 20;
    return t;
}

class CZIIThermostatTest : public CZIITest {
protected:
    // The hall on zone 1, linked up and through its first status cycle; no further status queries.
    void StartLinked() {
        // The clock is set before the house starts, so the period in force is already the intended
        // one when the first cycle runs.
        clock.SetLocalTime(Wednesday());
        StartHouse(Zone("Hall", 1));
        ASSERT_TRUE(PollUntil([&] { return Took("read 1.9") && Quiet(); }));
        // This puts the next automatic status query out of reach. From here a cycle runs only when
        // a test asks for one, so no stray read or state change falls between two checks.
        bus->SetStatusQueryPeriod(0x7fffffff);
        hall = ThermostatNamed("Hall");
        ASSERT_NE(hall, nullptr);
        // Drops the frames and log entries of the start-up, so Writes() and the log checks see
        // only what the test itself causes.
        Forget();
        CCallLog::Clear();
    }
    void RunQuiet() { ASSERT_TRUE(PollUntil([&] { return Quiet(); })); }
    // One status cycle with the master's state changed first.
    void Cycle(const std::function<void()>& change = {}) {
        if (change) {
            // The lock is held for the change alone and released at the end of this block, before
            // the query below has the master answer from that state.
            auto lock = sim.Lock();
            change();
        }
        bus->ProcessStatusQuery();
        RunQuiet();
    }
    void Flags(bool override, bool hold, bool out, bool off) {
        Cycle([&] { sim.SetZoneFlags(1, override, hold, out, off); });
    }
    // The writes the master took since the last Forget().
    Texts Writes() {
        Texts writes;
        for (const std::string& frame : Frames())
            if (frame.rfind("write ", 0) == 0) writes.push_back(frame);
        return writes;
    }
    std::vector<std::uint8_t> MasterRow(int table, int row) {
        auto lock = sim.Lock();
        return sim.Row(table, row);
    }
    // Matches the call with this thermostat's own ID, so the same call on another object does not
    // count.
    bool Registered(const char* call, int value) { return CCallLog::Contains(Call(call, hall->ID(), value)); }

    CThermostatCZII* hall = nullptr;
};

TEST_F(CZIIThermostatTest, EveryTwoZoneStatesHaveAMoveWithItsTrace) {
    StartLinked();
    for (int from = 0; from < 8; ++from)
        for (int to = 0; to < 8; ++to) {
            if (to == from) continue;
            const CSMTransition* move = hall->FindTransitionFromTo(from, to);
            ASSERT_NE(move, nullptr) << from << "->" << to;
            // Each state has seven moves, and the missing move to itself closes the gap: 0 to 4 is
            // 3, 4 to 5 is 28 + 4 = 32, and 5 to 2 is 35 + 2 = 37. Eight states use IDs 0 to 55,
            // which is why 56 finds nothing below.
            EXPECT_EQ(move->ID(), from * 7 + (to < from ? to : to - 1));
        }
    EXPECT_EQ(hall->FindTransition(56), nullptr);
    // The code is hold * 4 + override * 2 + out, from arguments in the order override, hold, out,
    // off. Off counts as out: (1, 1, 0, 1) gives 4 + 2 + 1 = 7, and (0, 1, 1, 0) gives 4 + 1 = 5.
    // The traces print the same three bits, hold first.
    EXPECT_EQ(CThermostatCZII::StateCode(1, 1, 0, 1), 7);
    EXPECT_EQ(CThermostatCZII::StateCode(0, 1, 1, 0), 5);
    hall->GotoState(4);
    hall->GotoState(5);
    hall->GotoState(2);
    EXPECT_TRUE(Traced("#1: 000_100 - Hold detected."));
    EXPECT_TRUE(Traced("#1: 100_101 - Out detected. TRANSITION NOT SUPPORTED (Out should NOT be scheduled)"));
    EXPECT_TRUE(Traced("#1: 101_010 - Hold released, Override detected, Out released. TRANSITION NOT SUPPORTED (Out should NOT be scheduled)"));
}

TEST_F(CZIIThermostatTest, AHoldBitIsAPermanentHoldOnlyWhileTheZoneHasAMode) {
    StartLinked();
    // Off: the move is traced and the program stays.
    Cycle([&] { sim.SetMode(4); });
    // The bus and the core number their modes differently: bus modes 4, 0 and 2 (off, heat, auto)
    // are core states 0, 1 and 4.
    EXPECT_EQ(hall->GetState().hvacState, 0);
    Flags(false, true, false, false);
    // The zone state follows the bus flag even while the zone is off. Only the core's program
    // state is held back.
    EXPECT_EQ(hall->ZoneState(), 4);
    EXPECT_TRUE(Traced("#1: 000_100 - Hold detected."));
    EXPECT_EQ(hall->GetState().programState, 0);
    Flags(false, false, false, false);
    EXPECT_TRUE(Traced("#1: 100_000 - Hold released."));

    // Heating: the hold reaches the core, and nothing goes back to the bus.
    Cycle([&] { sim.SetMode(0); });
    EXPECT_EQ(hall->GetState().hvacState, 1);
    Forget();
    Flags(false, true, false, false);
    EXPECT_TRUE(Registered("RegisterProgramState", 1));
    EXPECT_EQ(hall->GetState().programState, 1);
    // The hold came from the master, so it must not be sent back as a change of the controller's
    // own.
    EXPECT_TRUE(Writes().empty());
    // Released: back to the program.
    Flags(false, false, false, false);
    EXPECT_EQ(hall->GetState().programState, 0);
}

TEST_F(CZIIThermostatTest, AnOutZoneIsOffAndComesBackWithOverrideAndHoldClearedOnTheBus) {
    StartLinked();
    ASSERT_EQ(hall->GetState().hvacState, 4);
    // Override and out give 2 + 1 = 3, and the out bit is what turns the zone off for the core.
    Flags(true, false, true, false);
    EXPECT_EQ(hall->ZoneState(), 3);
    EXPECT_TRUE(Traced("#1: 000_011 - Out detected."));
    EXPECT_EQ(hall->GetState().hvacState, 0);
    Forget();
    // Out clears while the override stays: override and hold are written 0, and the zone is back.
    Flags(true, false, false, false);
    // The override was still set on the bus in this cycle, yet the zone lands in 0 and not in 2,
    // because leaving the out state clears the override instead of adopting it.
    EXPECT_EQ(hall->ZoneState(), 0);
    EXPECT_TRUE(Traced("#1: 011_000 - Out released."));
    EXPECT_EQ(hall->GetState().hvacState, 4);
    const Texts writes = Writes();
    ASSERT_EQ(writes.size(), 1u) << ::testing::PrintToString(Frames());
    EXPECT_EQ(writes[0].substr(0, 10), "write 1.12");
    // In row 1.12 byte 6 holds the override flags and byte 7 the hold flags. Bit 0 of each belongs
    // to zone 1.
    EXPECT_EQ(MasterRow(1, 12)[6] & 1, 0);
    EXPECT_EQ(MasterRow(1, 12)[7] & 1, 0);
}

TEST_F(CZIIThermostatTest, TheCoresModeIsTheSystemsModeSettingWithTheZonesFlagsCleared) {
    StartLinked();
    Cycle([&] { sim.SetMode(0); });
    // The zone needs a hold first, or the clearing of its flags by the mode change would not show.
    Flags(false, true, false, false);
    ASSERT_EQ(hall->ZoneState(), 4);
    Forget();
    EXPECT_EQ(hall->SetHVACState(4), 1);
    // The thermostat takes on the new state at once; the write reaches the master only in RunQuiet
    // below.
    EXPECT_EQ(hall->ZoneState(), 0);
    EXPECT_EQ(hall->GetState().hvacState, 4);
    RunQuiet();
    EXPECT_EQ(Writes(), (Texts{"write 1.12 0 2 0 0 0 0 0 0 0 0 0 0 0 0"}));
    EXPECT_EQ(MasterRow(1, 12)[2], 2);
    // Emergency heat is no state of the bus's; the state in force needs no write.
    CCallLog::Clear();
    EXPECT_EQ(hall->SetHVACState(2), 0);
    EXPECT_TRUE(Asserted("CZII_TStat", 319));
    // The state already in force is answered with 1 like a successful change, but nothing is
    // queued.
    EXPECT_EQ(hall->SetHVACState(4), 1);
    EXPECT_EQ(bus->NQueued(), 0);
}

TEST_F(CZIIThermostatTest, ModeAndFanChangesBeforeTheFirstCycleAnswer0) {
    LoadCZII(Zone("Hall", 1));
    hall = ThermostatNamed("Hall");
    ASSERT_NE(hall->Interface(), nullptr);
    // Puts the zone in state 1, so the request for 3 is a real change and not the state already in
    // force, which would be answered with 1.
    hall->RegisterHVACState(1);
    EXPECT_EQ(hall->SetHVACState(3), 0);
    EXPECT_EQ(hall->SetFanState(1), 0);
    EXPECT_EQ(bus->NQueued(), 0);
    // Without a link nothing is taken.
    CThermostatCZII loose(nullptr);
    EXPECT_EQ(loose.SetHVACState(1), 0);
    EXPECT_EQ(loose.HeatSetpoint(CTemp(CTemp::kFahrenheit, 70, 0)), 0);
}

TEST_F(CZIIThermostatTest, TheFanIsTheHumidityRowsBit) {
    StartLinked();
    ASSERT_EQ(hall->GetState().fanState, 0);
    EXPECT_EQ(hall->SetFanState(1), 1);
    // The new fan state shows before the write has run; the master's bit, value 4 in byte 0 of row
    // 1.9, follows after RunQuiet.
    EXPECT_EQ(hall->GetState().fanState, 1);
    RunQuiet();
    EXPECT_EQ(Writes().size(), 1u);
    EXPECT_EQ(MasterRow(1, 9)[0] & 4, 4);
    EXPECT_EQ(hall->SetFanState(3), 0);
    EXPECT_TRUE(Asserted("CZII_TStat", 404));
    // The master's own change comes back on the next cycle.
    Cycle([&] { sim.SetFan(false); });
    EXPECT_EQ(hall->GetState().fanState, 0);
}

TEST_F(CZIIThermostatTest, SetPointsGoOutInWholeFahrenheitAndOneOffTheScheduleIsAnOverride) {
    StartLinked();
    hall->KeepSchedules();
    {
        // The schedule is edited under its own lock, which this block releases before the set
        // point calls below.
        std::lock_guard<std::recursive_mutex> lock(hall->ScheduleLock());
        // Wednesday's Day period, in force now.
        dynamic_cast<CHVACSetpoint_CoolHeat*>(hall->ActiveSchedule()->ProgramByDay(2)->Setpoint(1))->SetHeatSetpoint(CTemp(CTemp::kFahrenheit, 70, 0));
    }
    // Editing the schedule does not move the set point in force. It is still 68, so asking for 70
    // is a real change and does produce a write.
    ASSERT_EQ(hall->HeatSP().T(CTemp::kFahrenheit, 0), 68);
    // The schedule's heat set point now: no override.
    EXPECT_EQ(hall->HeatSetpoint(CTemp(CTemp::kFahrenheit, 70, 0)), 1);
    RunQuiet();
    EXPECT_EQ(Writes().size(), 1u);
    // Zone 1 has its heat set point in byte 8 of row 1.16 and its cool set point in byte 0.
    EXPECT_EQ(MasterRow(1, 16)[8], 70);
    EXPECT_EQ(hall->ZoneState(), 0);
    // Any other: an override.
    Forget();
    EXPECT_EQ(hall->HeatSetpoint(CTemp(CTemp::kFahrenheit, 71, 0)), 1);
    RunQuiet();
    // Two rows go out this time: 1.16 with the new set point and 1.12 with the override flag.
    ASSERT_EQ(Writes().size(), 2u);
    EXPECT_EQ(MasterRow(1, 16)[8], 71);
    EXPECT_EQ(MasterRow(1, 12)[6] & 1, 1);
    EXPECT_EQ(hall->ZoneState(), 2);
    EXPECT_EQ(hall->HeatSP().T(CTemp::kFahrenheit, 0), 71);

    // A house in Celsius still writes Fahrenheit: 25 °C is 77 °F.
    Forget();
    CHVACServer::SetTemperatureFormat(1);
    EXPECT_EQ(hall->CoolSetpoint(CTemp(CTemp::kCelsius, 25, 0)), 1);
    // The format is a static setting of the server, so it is put back straight after the one call
    // that needs it.
    CHVACServer::SetTemperatureFormat(0);
    RunQuiet();
    EXPECT_EQ(MasterRow(1, 16)[0], 77);
    // The same set point again sends nothing.
    Forget();
    // 77 °F equals the 25 °C set above, so the comparison holds across units and nothing is
    // queued.
    EXPECT_EQ(hall->CoolSetpoint(CTemp(CTemp::kFahrenheit, 77, 0)), 1);
    EXPECT_EQ(bus->NQueued(), 0);
}

TEST_F(CZIIThermostatTest, TheControllersProgramStateBecomesTheZonesHoldAndOverrideFlags) {
    StartLinked();
    Cycle([&] { sim.SetMode(0); });
    EXPECT_EQ(hall->SetProgramState(CHVACState::kPermanentHold), 1);
    RunQuiet();
    EXPECT_EQ(MasterRow(1, 12)[7] & 1, 1);
    EXPECT_EQ(hall->ZoneState(), 4);
    // A temporary hold is the override flag on the bus. It replaces the permanent hold, so one bit
    // is set and the other cleared, and the state goes from 4 to 2.
    EXPECT_EQ(hall->SetProgramState(CHVACState::kTemporaryHold), 1);
    RunQuiet();
    EXPECT_EQ(MasterRow(1, 12)[6] & 1, 1);
    EXPECT_EQ(MasterRow(1, 12)[7] & 1, 0);
    EXPECT_EQ(hall->ZoneState(), 2);

    // With the zone off, a program state registered changes nothing at all.
    Cycle([&] {
        sim.SetZoneFlags(1, false, false, false, false);
        sim.SetMode(4);
    });
    ASSERT_EQ(hall->ZoneMode(), CThermostatCZII::kOff);
    // Cleared so that the earlier holds in this test cannot satisfy or spoil the checks below.
    CCallLog::Clear();
    Forget();
    hall->RegisterProgramState(CHVACState::kPermanentHold);
    EXPECT_FALSE(CCallLog::Contains("RegisterProgramState("));
    EXPECT_EQ(bus->NQueued(), 0);
}

TEST_F(CZIIThermostatTest, ActivityFollowsTheDemandsAndTheRoomAgainstTheSetPoints) {
    CThermostatCZII zone(nullptr);
    // The cool set point comes first, then heat. The room at 68 is below the heat set point of 70
    // and heat is demanded, so the zone is heating.
    zone.RegisterZoneSetpoints(75, 70);
    zone.RegisterZoneTemperature(68);
    zone.UpdateActivity(0, 1, 0);
    EXPECT_EQ(zone.CurrentActivity(), CThermostatCZII::kHeating);
    EXPECT_EQ(zone.GetState().heatRelayOn, 1);
    EXPECT_EQ(zone.GetState().coolRelayOn, 0);
    // The set points are crossed on purpose: 78 is above cool 75 and below heat 80, and both
    // demands are on. The activity can name only one and shows cooling, while the two relays still
    // follow their own demands.
    zone.RegisterZoneSetpoints(75, 80);
    zone.RegisterZoneTemperature(78);
    zone.UpdateActivity(0, 1, 1);
    EXPECT_EQ(zone.CurrentActivity(), CThermostatCZII::kCooling);
    EXPECT_EQ(zone.GetState().heatRelayOn, 1);
    EXPECT_EQ(zone.GetState().coolRelayOn, 1);
    zone.UpdateActivity(0, 0, 0);
    // Without a demand the zone idles, even though the room is still beyond both set points.
    EXPECT_EQ(zone.CurrentActivity(), CThermostatCZII::kIdling);
    EXPECT_EQ(zone.GetState().coolRelayOn, 0);
}

TEST_F(CZIIThermostatTest, EachWeekMapHasFourPeriodsAndADayPerGroupAndAScheduleIsSevenRows) {
    StartLinked();
    ASSERT_EQ(hall->NWeekMaps(), 1);
    const CWeekMap* map = hall->WeekMapByModeIndex(0);
    EXPECT_EQ(map->m_nPeriodsPerDay, 4);
    EXPECT_EQ(map->m_nModeMask, 1);
    EXPECT_EQ(map->NGroups(), 7);
    for (int day = 0; day < 7; ++day) {
        EXPECT_EQ(map->GroupOfDay(day), day);
        EXPECT_EQ(map->Group(day)->NSetpoints(), 4);
    }
    hall->KeepSchedules();
    hall->ActiveScheduleChanged(3);
    // One row is queued for each day of the week.
    EXPECT_EQ(bus->NQueued(), 7);
    RunQuiet();
    EXPECT_EQ(Writes().size(), 7u);
    // Row 5 of table 10 is zone 1, day 5, by (1 - 1) * 7 + 5.
    EXPECT_EQ(MasterRow(10, 5)[8], 68);
    // A schedule of three periods is not written.
    hall->ActiveSchedule()->m_nPeriodsPerDay = 3;
    hall->ActiveScheduleChanged(0);
    // The period count is checked before anything is queued, so a refused schedule does not leave
    // part of a week on the bus.
    EXPECT_EQ(bus->NQueued(), 0);
    EXPECT_TRUE(Traced("ERROR: Invalid Sched. Config must be 4 periods"));
}

TEST_F(CZIIThermostatTest, TheStatusLineShowsTheZoneByItsState) {
    StartLinked();
    {
        auto lock = sim.Lock();
        sim.SetZoneFlags(1, false, false, false, false);
    }
    hall->TraceStatus();
    EXPECT_TRUE(Traced("#1 RunProg    Auto  Idling      70F   68F  76F  .... .... ... ..."));
    Flags(true, true, false, false);
    hall->TraceStatus();
    // With both flags set the program column shows the permanent hold, while the flag columns
    // still list both.
    EXPECT_TRUE(Traced("#1 PermHold   Auto  Idling      70F   68F  76F  Over Hold ... ..."));
    Cycle([&] {
        sim.SetMode(4);
        sim.SetZoneFlags(1, false, false, false, false);
    });
    hall->TraceStatus();
    EXPECT_TRUE(Traced("#1 .........  Off   .........  ....  .... ....  .... .... ... ..."));
    // Without a link even the mode column is blank. A zone that is merely off, as above, still
    // shows its mode.
    bus->Connected(0);
    hall->TraceStatus();
    EXPECT_TRUE(Traced("#1 .........  ..... .........  ....  .... ....  .... .... ... ..."));
}

}  // namespace
}  // namespace qmtest
