// The panels' set commands through the Pentair controller, as the simulated pool controller takes
// them byte for byte and applies them.
#include <gtest/gtest.h>

#include "drivers/pooldrv/poolnames.h"
#include "drivers/pooldrv/tests/pentairfixture.h"

namespace {

using pooltest::PentairTest;

TEST_F(PentairTest, SetCommandsGoByteExactAndTheSimulatorAppliesThem) {
    Load();
    Forget();
    CPoolCircuit* light = pentair->CircuitByDeviceID(3);
    ASSERT_NE(light, nullptr);
    EXPECT_TRUE(pentair->ActivateCircuit(light));
    ASSERT_TRUE(PollUntilTook("134 3 1"));
    EXPECT_TRUE(Sim([](auto& s) { return s.CircuitOn(3); }));

    EXPECT_FALSE(pentair->SetCircuitLevel(light, 25));
    EXPECT_EQ(pentair->Sender().NControl(), 0);
    EXPECT_TRUE(pentair->SetCircuitLevel(light, 55));
    ASSERT_TRUE(PollUntilTook("171 3 2"));

    // The pool's set point stops at status 8.
    pentair->SetHeatSP(0, 120);
    EXPECT_EQ(pentair->StatusInt(CPoolController::kPoolHeatSP), 104);
    ASSERT_TRUE(PollUntilTook("136 104 100 0 0"));
    pentair->SetHeatMode(1, CPoolController::kHeaterOnly);
    pentair->SetHeatMode(0, CPoolController::kSolarOnly);
    ASSERT_TRUE(PollUntilTook("136 104 100 7 0"));
    EXPECT_FALSE(Took("136 104 100 4 0"));  // the first heat byte was replaced before it went
    EXPECT_EQ(Sim([](auto& s) { return s.HeatModes(); }), 7);
    pentair->SetCoolSP(0, 30);
    EXPECT_EQ(pentair->StatusInt(CPoolController::kPoolCoolSP), 40);

    pentair->EnableRemotes(1);
    ASSERT_TRUE(PollUntilTook("135 1"));
    pentair->CancelDelays();
    ASSERT_TRUE(PollUntilTook("131 0"));
    pentair->SetCustomName(2, CQMString("Grotto"));
    ASSERT_TRUE(PollUntilTook("138 2 71 114 111 116 116 111 0 0 0 0 0"));
    EXPECT_EQ(Sim([](auto& s) { return s.CustomNames()[2]; }), "Grotto");
    EXPECT_FALSE(pentair->SetCustomName(20, CQMString("None")));

    // Table code 5 with flag bit 0 as a valve.
    CPoolCircuit* feature = pentair->CircuitByDeviceID(8);
    pentair->SetCircuitConfig(feature, 4, 1, pool::kValve);
    ASSERT_TRUE(PollUntilTook("139 8 77 5 0 0"));

    // Programs: the stored days go back rotated, an egg timer after them, the rest empty.
    pentair->ScheduleChanged(pentair->ScheduleItem(0));
    ASSERT_TRUE(PollUntilTook("145 1 6 8 0 16 0 127"));
    CPoolScheduleItem* program = pentair->ScheduleItem(0);
    program->days = 0x41;  // stored bits 0 and 6
    pentair->CircuitByDeviceID(5)->eggTimerMinutes = 90;
    pentair->ScheduleChanged();
    ASSERT_TRUE(PollUntilTook("145 12 0 0 0 0 0 0"));
    EXPECT_TRUE(Took("145 1 6 8 0 16 0 3"));
    EXPECT_TRUE(Took("145 2 5 25 0 1 30 0"));
    EXPECT_EQ(pentair->CircuitByDeviceID(5)->eggTimerProgram, 2);
    EXPECT_EQ(Sim([](auto& s) { return s.Programs()[2].startHour; }), 25);

    // Service mode refuses circuit commands.
    Forget();
    pentair->SetMode(1);
    EXPECT_FALSE(pentair->ActivateCircuit(pentair->CircuitByDeviceID(2)));
    EXPECT_FALSE(pentair->DeactivateCircuit(light));
    EXPECT_TRUE(Traced(". failed, in Service mode"));
    EXPECT_EQ(pentair->Sender().NControl(), 0);
}

TEST_F(PentairTest, ACircuitSwitchedFromTheCoreIsAcknowledgedAndTheNextBroadcastRegistersIt) {
    Load();
    CPoolCircuit* aux = pentair->CircuitByDeviceID(2);
    ASSERT_NE(aux, nullptr);
    pentair->ActivateCircuit(aux);
    ASSERT_TRUE(PollUntil([&] { return pentair->Sender().NControl() == 0; }));
    EXPECT_TRUE(Traced(". ACK"));
    // The model forgets it; the controller's broadcast tells it again.
    aux->IsOn(0);
    Broadcast();
    EXPECT_TRUE(aux->IsOn());
    // A circuit switched at the controller's own keys, and a water temperature.
    Sim([](auto& s) {
        s.SetCircuitOn(2, false);
        s.SetTemperatures(84, 80, 70);
    });
    Broadcast();
    EXPECT_FALSE(aux->IsOn());
    EXPECT_EQ(pentair->StatusInt(CPoolController::kPoolTemp), 84);
}

TEST_F(PentairTest, ARetryAfterTheHouseCodeWasLearnedCarriesTheNewCode) {
    Load();
    const std::string broadcast = Sim([](auto& s) {
        s.SetHouseCode(2);
        return s.StatusBroadcast();
    });
    ASSERT_TRUE(sim.Send(broadcast + broadcast + broadcast + broadcast));
    ASSERT_TRUE(PassUntil([&] { return pentair->Receiver().HouseCode() == 2; }));
    EXPECT_TRUE(Traced("HOUSE CODE IS: 2"));
    Forget();
    pentair->CancelDelays();
    ASSERT_TRUE(PollUntilTook("131 0"));
    ASSERT_TRUE(PollUntil([&] { return pentair->Sender().NControl() == 0; }));
}

}  // namespace
