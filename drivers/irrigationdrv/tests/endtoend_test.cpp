// A house with the Hunter controller and a Rain8net network of two units, driven by the core on
// the fake clock: zones run and stop on both, the run states follow, and what the controllers
// keep comes back after a restart.
#include "irrigationfixture.h"

namespace {

class IrrigationEndToEnd : public qmtest::IrrigationTest {};

TEST_F(IrrigationEndToEnd, ZonesRunOnBothKindsAndEndWithTheirTime) {
    ASSERT_NO_FATAL_FAILURE(Start(HunterEntry() + ", " + UnitEntries()));
    CHunterSRC* hunter = Hunter();
    CRain8net* south = Unit("South");
    ASSERT_TRUE(hunter && south);
    Run(hunter, Zone(hunter, "Front Lawn"), 60);
    Run(south, Zone(south, "Orchard"), 60);
    ASSERT_TRUE(HunterTook({10102, 1, 1}));
    ASSERT_TRUE(NetworkTook("40-02-31"));
    ASSERT_TRUE(PassUntil([&] {
        Advance(1000);
        auto lock = rain8Sim.Lock();
        return rain8Sim.Relays(2) == 0;
    }));
    EXPECT_TRUE(HunterTook({10104, 0, 0}));
    EXPECT_EQ(Zone(hunter, "Front Lawn")->Active(), 0);
    // A status answer on its way as the zone went off may show it on once more.
    EXPECT_TRUE(Until([&] { return Zone(south, "Orchard")->Active() == 0; }));
}

TEST_F(IrrigationEndToEnd, ModesWateringDaysAndRunTimesComeBackAfterARestart) {
    ASSERT_NO_FATAL_FAILURE(Start(HunterEntry() + ", " + UnitEntries()));
    Hunter()->SetSystemOff();
    Unit("North")->SetTimedRunState(1, 30);
    Hunter()->SetWateringDays(0x10001);
    Zone(Hunter(), "Roses")->SetRunTime(3, 600);
    Zone(Hunter(), "Roses")->SetManualSeconds(240);
    const int roses = Zone(Hunter(), "Roses")->ID();
    ASSERT_EQ(system->SaveData(), 1);
    StopCore();

    // The house no longer lists the zones: they come from the saved data alone.
    ASSERT_NO_FATAL_FAILURE(Start(R"({ "name": "Garden", "type": 7003, "serial": { "port": "COM1" } },
        { "name": "North", "type": 7002, "link": "Rain8", "address": 1 }, { "name": "South", "type": 7002, "link": "Rain8", "address": 2 })"));
    EXPECT_FALSE(Traced("could not be read"));
    CHunterSRC* hunter = Hunter();
    ASSERT_EQ(hunter->NZones(), 3);
    EXPECT_EQ(hunter->RunState(), 1);
    EXPECT_EQ(hunter->RememberedRunState(), 1);
    EXPECT_EQ(Unit("North")->RememberedRunState(), 3);
    EXPECT_EQ(Unit("South")->RememberedRunState(), 1);
    EXPECT_EQ(hunter->WateringDays(), 0x10001);
    CIrrigationZone* zone = hunter->ZoneByID(roses);
    ASSERT_NE(zone, nullptr);
    EXPECT_TRUE(zone->Name() == "Roses");
    EXPECT_EQ(zone->CtlrID(), 2);
    EXPECT_EQ(zone->RunTime(3), 600);
    EXPECT_EQ(zone->ManualSeconds(), 240);
    ASSERT_EQ(Unit("North")->NZones(), 2);
    EXPECT_EQ(Unit("North")->ZoneByCtlrID(2)->Name(), CQMString("Beds"));
}

}  // namespace
