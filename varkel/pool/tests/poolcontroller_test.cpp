// The pool base: its status table and flags, circuits and programs, as the drivers fill them.
#include <gtest/gtest.h>

#include "varkel/house/idserver.h"
#include "varkel/plugins/systemcomponentdef.h"
#include "varkel/pool/poolcontroller.h"
#include "varkel/runtime/calllog.h"

namespace {

class PoolController : public testing::Test {
protected:
    PoolController() {
        CCallLog::Enable(true);
        CCallLog::Clear();
        CIDServer::Reset();
        pool.SetID(7);
    }
    ~PoolController() override { CCallLog::Enable(false); }
    CSystemComponentDef def{12001, "Pool", "", 0, 0};
    CPoolController pool{&def};
};

TEST_F(PoolController, StatusValuesRaiseTheChangedFlagOnlyWhenTheyChangeWithNotify) {
    EXPECT_EQ(pool.StatusInt(CPoolController::kPoolTemp), 0);
    pool.RegisterStatus(CPoolController::kPoolTemp, 78, 0);
    EXPECT_EQ(pool.StatusInt(CPoolController::kPoolTemp), 78);
    EXPECT_FALSE(pool.StatusChanged());
    pool.RegisterStatus(CPoolController::kPoolTemp, 79, 1);
    EXPECT_TRUE(pool.StatusChanged());
    EXPECT_TRUE(CCallLog::Contains("RegisterPoolStatus(7, 1, 79)"));
    pool.BroadcastStatus(nullptr);
    EXPECT_FALSE(pool.StatusChanged());
    EXPECT_TRUE(CCallLog::Contains("BroadcastPoolStatus(7)"));
    pool.RegisterStatus(CPoolController::kPoolTemp, 79, 1);
    EXPECT_FALSE(pool.StatusChanged());
    EXPECT_EQ(CCallLog::Count("RegisterPoolStatus(7, 1, 79)"), 1);
}

TEST_F(PoolController, OnlineAndCircuitChangesAreStatusChanges) {
    pool.SetOnline(1);
    EXPECT_TRUE(pool.Online());
    EXPECT_TRUE(CCallLog::Contains("PoolOnline(7, 1)"));
    pool.BroadcastStatus(nullptr);
    CPoolCircuit* spa = pool.AddNewCircuit();
    EXPECT_TRUE(pool.ActivateCircuit(spa));
    EXPECT_TRUE(spa->IsOn());
    EXPECT_TRUE(pool.StatusChanged());
    pool.BroadcastStatus(nullptr);
    EXPECT_TRUE(pool.ActivateCircuit(spa));
    EXPECT_FALSE(pool.StatusChanged());
    EXPECT_TRUE(pool.DeactivateCircuit(spa));
    EXPECT_FALSE(spa->IsOn());
    EXPECT_FALSE(pool.ActivateCircuit(nullptr));
}

TEST_F(PoolController, TemperaturesTurnIntoTheControllersUnit) {
    EXPECT_EQ(pool.ToControllerTemp(104), 104);
    pool.SetCelsius(1);
    for (auto [f, c] : {std::pair{32, 0}, {104, 40}, {40, 4}, {212, 100}, {-40, -40}}) EXPECT_EQ(pool.ToControllerTemp(f), c) << f;
}

TEST_F(PoolController, CircuitsAreFoundByIdDeviceNumberTypeAndIndex) {
    CPoolCircuit* a = pool.AddNewCircuit();
    a->deviceId = 1;
    a->type = 1;
    CPoolCircuit* b = pool.AddNewCircuit();
    b->deviceId = 6;
    b->type = 2;
    EXPECT_NE(a->id, b->id);
    EXPECT_EQ(b->eggTimerMinutes, CPoolCircuit::kNoEggTimer);
    EXPECT_EQ(pool.NCircuits(), 2);
    EXPECT_EQ(pool.Circuit(1), b);
    EXPECT_EQ(pool.Circuit(2), nullptr);
    EXPECT_EQ(pool.Circuit(-1), nullptr);
    EXPECT_EQ(pool.CircuitByID(a->id), a);
    EXPECT_EQ(pool.CircuitByDeviceID(6), b);
    EXPECT_EQ(pool.CircuitByType(1), a);
    EXPECT_EQ(pool.CircuitByType(16), nullptr);
    EXPECT_TRUE(pool.HasCircuitType(2));
    pool.RemoveCircuits();
    EXPECT_EQ(pool.NCircuits(), 0);
    EXPECT_EQ(pool.CircuitByDeviceID(6), nullptr);
}

TEST_F(PoolController, ProgramsAreKeptByNumberAndWritesAreCounted) {
    CPoolScheduleItem* first = pool.AddNewScheduleItem();
    first->programNumber = 1;
    CPoolScheduleItem* second = pool.AddNewScheduleItem();
    second->programNumber = 4;
    EXPECT_EQ(pool.NScheduleItems(), 2);
    EXPECT_EQ(pool.ScheduleItemByProgramNumber(4), second);
    EXPECT_EQ(pool.ScheduleItem(0), first);
    pool.DeleteScheduleItem(first);
    EXPECT_EQ(pool.NScheduleItems(), 1);
    EXPECT_EQ(pool.ScheduleItemByProgramNumber(1), nullptr);
    pool.DeleteScheduleItem(nullptr);
    EXPECT_EQ(pool.NScheduleItems(), 1);
    pool.WriteSchedule();
    EXPECT_EQ(pool.ScheduleWrites(), 1);
    EXPECT_TRUE(CCallLog::Contains("WriteSchedule(7)"));
    pool.ColorCommandStatus(3, 20000);
    EXPECT_EQ(pool.ColorCommand(), 3);
    EXPECT_EQ(pool.ColorCommandDuration(), 20000);
}

}  // namespace
