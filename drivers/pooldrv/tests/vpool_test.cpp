// The virtual pool controller: its circuits and their rules, the status log, the simulated
// water, air and daily routine, and the history made at installation, all on the fake clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

#include "common/qmmsg.h"
#include "drivers/pooldrv/poolnames.h"
#include "drivers/pooldrv/tests/vpoolunit.h"

namespace {

using pooltest::StatusRecord;
using pooltest::VirtualPoolUnit;

TEST_F(VirtualPoolUnit, TheHistoryCoversTheNinetyDaysBeforeNowAndLogsEachChangeOnce) {
    InstallAndWait();
    const std::vector<StatusRecord> records = Records();
    ASSERT_GT(records.size(), 90u * 4);
    CQMTime start;
    start.AddDays(-90);
    CQMTime now;
    // The text form, year-month-day hour:minute, sorts in time order, so plain string comparison
    // works. The fake clock does not run by itself, so start and now match the ones the history
    // was made against.
    EXPECT_GE(records.front().time, Text(start));
    EXPECT_LT(records.back().time, Text(now));
    std::map<int, int> last;
    std::set<std::string> mornings;
    for (const StatusRecord& r : records) {
        // try_emplace adds the first value seen for a status and otherwise finds the previous one,
        // so a record equal to its predecessor fails: that would be a log entry without a change.
        const auto [at, added] = last.try_emplace(r.id, r.value);
        EXPECT_TRUE(added || at->second != r.value) << r.time << " " << r.id << " " << r.value;
        at->second = r.value;
        if (r.id == CPoolController::kPoolRunning && r.value == 1 && r.time.substr(11) == "07:00") mornings.insert(r.time.substr(0, 10));
    }
    // The pool starts every morning at seven.
    EXPECT_GE(mornings.size(), 89u);
    EXPECT_TRUE(pool.HistoryFinished());
    EXPECT_FALSE(pool.HistoryRunning());
}

TEST_F(VirtualPoolUnit, InstallsItsFifteenCircuitsWithTheirNames) {
    InstallAndWait();
    struct Row {
        const char* name;
        int type, group, colorSet;
    };
    // In index order, as Circuit(i) gives them. The three SAM lights share type 9 and group 3 and
    // differ by colour set, 0 to 2.
    const Row rows[] = {
        {"Pool", 2, 0, 0},        {"Cleaner", 5, 0, 0},       {"Spa", 1, 1, 0},          {"Jets", 0, 1, 0},
        {"Waterfall", 0, 2, 0},   {"Mist", 0, 2, 0},          {"Fountain", 0, 2, 0},     {"Deck Light", 7, 4, 0},
        {"Entry Light", 7, 4, 0}, {"Back Light", 7, 4, 0},    {"Gazebo Lights", 8, 4, 0}, {"Patio Lights", 8, 4, 0},
        {"Pool SAM 1", 9, 3, 0},  {"Pool SAM 2", 9, 3, 1},    {"Pool SAM 3", 9, 3, 2},
    };
    ASSERT_EQ(pool.NCircuits(), 15);
    for (int i = 0; i < 15; ++i) {
        CPoolCircuit* circuit = pool.Circuit(i);
        const Row& row = rows[i];
        EXPECT_TRUE(pool.CircuitName(circuit) == row.name) << i << " " << static_cast<const char*>(pool.CircuitName(circuit));
        EXPECT_EQ(std::make_tuple(circuit->type, circuit->group, circuit->colorSet), std::make_tuple(row.type, row.group, row.colorSet)) << i;
    }
    EXPECT_EQ(pool.FeatureFlags(), pool::kSolar);
    EXPECT_EQ(pool.NCircuitNames(), 92);
    CQMMSG names(0, 0);
    pool.GetCircuitNames(&names, 90, 5);
    names.ResetRead();
    EXPECT_EQ(names.X_GetInt(), 2);
    CQMString name;
    names.GetString(name);
    EXPECT_TRUE(name == "Whirlpool" || name == "Waterfall Light") << static_cast<const char*>(name);
    CQMMSG errors(0, 0);
    pool.GetErrors(&errors);
    EXPECT_EQ(errors.DataSize(), 13 * 4);
    // Shows 2 to 4 become commands with a duration. Show 5 comes straight after 4 and must read 0
    // and 0, so a show without a command clears what the previous one left.
    for (const auto& [show, command, duration] : {std::tuple{1, 0, 0}, {2, 2, 35000}, {3, 3, 30000}, {4, 4, 30000}, {5, 0, 0}}) {
        pool.DoLightsCommand(show);
        EXPECT_EQ(std::make_pair(pool.ColorCommand(), pool.ColorCommandDuration()), std::make_pair(command, duration)) << show;
    }
}

TEST_F(VirtualPoolUnit, StartsWithItsStatusTable) {
    const std::pair<int, int> values[] = {{0, 72}, {1, 70}, {2, 70}, {3, 82}, {4, 95}, {7, 50}, {8, 106}, {9, 50}, {10, 106}, {16, 98}, {11, 0}, {27, 0}};
    for (const auto& [id, value] : values) EXPECT_EQ(Status(id), value) << id;
    EXPECT_EQ(pool.Online(), 1);
    // The starting values are a baseline and not changes, so nothing is logged for them.
    EXPECT_TRUE(Records().empty());
}

TEST_F(VirtualPoolUnit, EveryStatusChangeIsLoggedOnceWithThePresentTime) {
    pool.SetHeatSP(0, 88);
    pool.SetHeatSP(0, 88);
    pool.SetHeatMode(1, 2);
    // Status 28 is refused: it raises the assertion and adds no record. With the repeated 88
    // dropped as well, four calls leave two records.
    pool.RegisterStatus(28, 5, 1);
    EXPECT_TRUE(CCallLog::Contains("AssertWrap(vpoolcontroller"));
    const std::vector<StatusRecord> records = Records();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(std::make_tuple(records[0].id, records[0].value, records[0].time), std::make_tuple(3, 88, Text(CQMTime())));
    EXPECT_EQ(std::make_tuple(records[1].id, records[1].value), std::make_tuple(6, 2));
    EXPECT_EQ(Status(CPoolController::kPoolHeatSP), 88);
    EXPECT_TRUE(CCallLog::Contains("WriteEvent(1, "));
}

TEST_F(VirtualPoolUnit, TheSpaAndThePoolTakeTurnsAndThePoolTakesItsCleaner) {
    InstallAndWait();
    CPoolCircuit* poolCircuit = pool.CircuitByType(pool::kPool);
    CPoolCircuit* spa = pool.CircuitByType(pool::kSpa);
    CPoolCircuit* cleaner = pool.CircuitByType(pool::kCleaner);
    CPoolCircuit* light = pool.CircuitByType(pool::kLight);
    const auto state = [&] {
        return std::make_tuple(poolCircuit->IsOn(), Status(CPoolController::kPoolRunning), spa->IsOn(), Status(CPoolController::kSpaRunning),
                               cleaner->IsOn());
    };
    // The tuple reads pool, pool running, spa, spa running, cleaner. The cleaner brings the pool
    // on, the spa then takes both off, and the pool's return puts the spa off without bringing the
    // cleaner back.
    pool.ActivateCircuit(cleaner);
    EXPECT_EQ(state(), std::make_tuple(1, 1, 0, 0, 1));
    pool.ActivateCircuit(spa);
    EXPECT_EQ(state(), std::make_tuple(0, 0, 1, 1, 0));
    pool.ActivateCircuit(poolCircuit);
    EXPECT_EQ(state(), std::make_tuple(1, 1, 0, 0, 0));
    pool.ActivateCircuit(cleaner);
    pool.DeactivateCircuit(poolCircuit);
    EXPECT_EQ(state(), std::make_tuple(0, 0, 0, 0, 0));
    pool.ActivateCircuitEx(spa, 0);
    pool.ActivateCircuitEx(poolCircuit, 0);
    pool.ActivateCircuit(cleaner);
    // With 0 as second argument the pool goes off without its cleaner, unlike the plain
    // DeactivateCircuit above.
    pool.DeactivateCircuitEx(poolCircuit, 0);
    EXPECT_EQ(state(), std::make_tuple(0, 0, 0, 0, 1));
    const int broadcasts = CCallLog::Count("BroadcastPoolStatus(41)");
    pool.ActivateCircuit(light);
    pool.ActivateCircuit(light);
    pool.DeactivateCircuit(light);
    // On, on again, off: three calls but two changes, and the broadcast goes with a change.
    EXPECT_EQ(CCallLog::Count("BroadcastPoolStatus(41)"), broadcasts + 2);
    EXPECT_EQ(pool.ActivateCircuit(nullptr), 0);
}

TEST_F(VirtualPoolUnit, AStepMovesTheWaterTowardsTheAirAndItsHeater) {
    CHVACServer::RegisterOutsideTemp(CTemp(CTemp::kFahrenheit, 80, 0), 0);
    pool.SimulationStep(At(1, 5, 13, 0), false);
    EXPECT_EQ(Status(CPoolController::kAirTemp), 80);
    // The water moves a fraction of its distance to the air in a step: 70 + (80 - 70) * 0.00002 =
    // 70.0002 for the pool, and ten times as fast, 70.002, for the spa.
    EXPECT_DOUBLE_EQ(pool.PoolWater(), 70.0 + 10 * 0.00002);
    EXPECT_DOUBLE_EQ(pool.SpaWater(), 70.0 + 10 * 0.0002);
    // Heating: the pool's heater (state 2) and the spa's solar (state 1).
    pool.RegisterStatus(CPoolController::kPoolHeating, 2, 1);
    pool.RegisterStatus(CPoolController::kSpaHeating, 1, 1);
    double water = pool.PoolWater(), spa = pool.SpaWater();
    pool.SimulationStep(At(1, 5, 13, 1), true);
    // The order counts: the drift towards the air comes first, and the heater then works on the
    // drifted value. The heater pulls the pool towards 110 by 0.002 of the distance, solar pulls
    // the spa towards 100 by 0.01. This step is still heated although the heaters stop in it.
    water += (80 - water) * 0.00002;
    spa += (80 - spa) * 0.0002;
    EXPECT_DOUBLE_EQ(pool.PoolWater(), water + (110 - water) * 0.002);
    EXPECT_DOUBLE_EQ(pool.SpaWater(), spa + (100 - spa) * 0.01);
    // The heaters stop in that step (nothing runs), logged with the step's time.
    EXPECT_EQ(Status(CPoolController::kPoolHeating), 0);
    EXPECT_EQ(Records().back().time, "2026-01-05 13:01");
    // Without a sensor the air stays where it was.
    CHVACServer::ClearOutside();
    pool.SimulationStep(At(1, 5, 13, 2), true);
    EXPECT_EQ(Status(CPoolController::kAirTemp), 80);
}

TEST_F(VirtualPoolUnit, TheDaysRoutineRunsOnceAtEachHour) {
    pool.SimulationStep(At(1, 5, 7, 0), true);
    // On a winter morning the pool runs with set point 60, and as the water is at about 70 the
    // heater stays off.
    EXPECT_EQ(std::make_tuple(Status(13), Status(14), Status(3), Status(5), Status(11)), std::make_tuple(1, 0, 60, 3, 0));
    pool.RegisterStatus(CPoolController::kPoolRunning, 0, 1);
    // The pool was switched off by hand after the seven o'clock routine; a minute later, in the
    // same hour, the routine does not switch it on again.
    pool.SimulationStep(At(1, 5, 7, 1), true);
    EXPECT_EQ(Status(13), 0);
    // Another day at 7:30 still gets the morning routine, so it goes by the hour and not by the
    // exact minute. The summer set point of 85 is above the water, so the heater starts (2).
    pool.SimulationStep(At(7, 6, 7, 30), true);
    EXPECT_EQ(std::make_tuple(Status(13), Status(3), Status(11)), std::make_tuple(1, 85, 2));
    // At ten the spa takes over from the pool, with its own set point of 90 and its heater on; at
    // eleven it goes off too.
    pool.SimulationStep(At(7, 6, 10, 0), true);
    EXPECT_EQ(std::make_tuple(Status(13), Status(14), Status(4), Status(6), Status(12), Status(11)), std::make_tuple(0, 1, 90, 3, 2, 0));
    pool.SimulationStep(At(7, 6, 11, 0), true);
    EXPECT_EQ(std::make_tuple(Status(13), Status(14), Status(12)), std::make_tuple(0, 0, 0));
    // A winter evening does nothing.
    const std::size_t before = Records().size();
    pool.SimulationStep(At(1, 7, 19, 0), true);
    EXPECT_EQ(Records().size(), before);
}

TEST_F(VirtualPoolUnit, TheIdleLoopStepsEveryMinuteAndTheHeatersEveryQuarterSecond) {
    InstallAndWait();
    CHVACServer::RegisterOutsideTemp(CTemp(CTemp::kFahrenheit, 50, 0), 0);
    pool.RegisterStatus(CPoolController::kPoolRunning, 1, 1);
    pool.RegisterStatus(CPoolController::kPoolHeatMode, 1, 1);
    pool.RegisterStatus(CPoolController::kPoolHeatSP, 100, 1);
    // One millisecond short of the quarter second: the heaters are not looked at yet, although
    // pool, mode and set point call for heat.
    clock.Advance(249);
    pool.OnComponentIdle();
    EXPECT_EQ(Status(CPoolController::kPoolHeating), 0);
    clock.Advance(1);
    pool.OnComponentIdle();
    EXPECT_EQ(Status(CPoolController::kPoolHeating), 1);
    EXPECT_NE(Status(CPoolController::kAirTemp), 50);
    // The minute step reads the sensor, so the air becomes 50 here and not at the heater check
    // before.
    clock.Advance(60000);
    pool.OnComponentIdle();
    EXPECT_EQ(Status(CPoolController::kAirTemp), 50);
    EXPECT_EQ(Records().back().time, Text(CQMTime()));
}

TEST_F(VirtualPoolUnit, ASummerHistoryHasItsWarmerSetPoints) {
    platform::SystemTime august;
    august.wYear = 2012;
    august.wMonth = 8;
    august.wDay = 15;
    august.wHour = 12;
    // Set before Install, as the history runs back from the clock: 90 days before 15 August is 17
    // May, which leaves no winter days in it.
    clock.SetLocalTime(august);
    InstallAndWait();
    int evenings = 0;
    for (const StatusRecord& r : Records()) {
        if (r.id != CPoolController::kPoolHeatSP && r.id != CPoolController::kSpaHeatSP) continue;
        EXPECT_TRUE(r.value == 85 || r.value == 90 || (r.value >= 80 && r.value < 100 && r.time.substr(11) == "19:00")) << r.time << " " << r.value;
        if (r.time.substr(11) == "19:00") ++evenings;
    }
    // Without this the test would also pass on a history with no set point change at 19:00.
    EXPECT_GT(evenings, 0);
}

// A panel's command while the history runs is logged now, not in the past; the lock keeps each
// change logged once however the two threads meet.
TEST_F(VirtualPoolUnit, CommandsDuringTheHistoryAreLoggedAtThePresentTime) {
    pool.Install();
    while (!pool.HistoryRunning() && !pool.HistoryFinished()) std::this_thread::yield();
    // The commands below must meet a history still being made, or the test would prove nothing
    // about the two threads.
    ASSERT_TRUE(pool.HistoryRunning());
    // Alternating 40 and 41 makes each call a change, so 200 calls give 200 records. The history
    // does not use these values, which lets the commands be told apart below.
    for (int i = 0; i < 200; ++i) pool.SetHeatSP(1, 40 + i % 2);
    while (!pool.HistoryFinished()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    const std::string now = Text(CQMTime());
    int present = 0, last = -1;
    for (const StatusRecord& r : Records()) {
        if (r.id != CPoolController::kSpaHeatSP) continue;
        // Equal neighbours would mean that a value was logged again without a change.
        EXPECT_NE(r.value, last) << r.time;
        last = r.value;
        if (r.value == 40 || r.value == 41) {
            EXPECT_EQ(r.time, now);
            ++present;
        }
    }
    EXPECT_EQ(present, 200);
}

TEST_F(VirtualPoolUnit, DestructionStopsTheHistoryAndWaitsForIt) {
    auto other = std::make_unique<CVirtualPoolController>(&def);
    // An ID of its own, so that its records can be counted apart from those of the fixture's
    // controller.
    other->SetID(42);
    other->Install();
    while (!other->HistoryRunning() && !other->HistoryFinished()) std::this_thread::yield();
    // Destroyed while the history thread may still be writing. The destructor has to wait for that
    // thread, or it would go on using a dead object; the count taken right after must therefore
    // still hold 20 ms later in real time.
    other.reset();
    const int written = CCallLog::Count("EventRecord(42, ");
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(CCallLog::Count("EventRecord(42, "), written);
    EXPECT_FALSE(CCallLog::Contains("AssertWrap(vpool"));
}

}  // namespace
