// The ComfortZone II zones, the whole road through real processes: our gateway with a house
// holding the ComfortZone II interface on the master simulator program's line and a reset, and on
// the panel's side the thermostat model of each discovered zone on the panel's connection.
#include <gtest/gtest.h>

#include <memory>

#include "brevant/app/tests/thermostatlist.h"
#include "brevant/app/tests/thermostatroad.h"
#include "brevant/pages/control/climate/tstat.h"
#include "tests/support/gatewayprocess.h"
#include "tests/support/simulatorprogram.h"
#include "tests/support/temproot.h"
#include "tests/support/waituntil.h"

namespace {

class ComfortZoneRoad : public roadtest::ThermostatRoad {
protected:
    void SetUp() override {
        ASSERT_FALSE(master.Pty().empty()) << master.Output();
        root.WriteFile("house.json", roadtest::DiscoveringHouse(master.Pty(), "CZII", 60));
        ASSERT_TRUE(gateway.Start()) << gateway.Trace();
    }
    void TearDown() override {
        Disconnect();
        EXPECT_EQ(gateway.Stop(), 0);
    }

    qmtest::TempRoot root;
    qmtest::SimulatorProgram master{root, "comfortzone", QM_COMFORTZONE_SIMULATOR, {"--zones", "2"}};
    qmtest::GatewayProcess gateway{root, QM_GATEWAY, {{QM_CARRIER_PLUGIN, "carrierdrv.so"}}};
};

TEST_F(ComfortZoneRoad, TheDiscoveredZonesReachThePanelAndTheirSetpointsAndSensorsGoBothWays) {
    ASSERT_EQ(panel.ConnectLocal(gateway.Address(), 0), 1);
    // The discovery makes both zones; the climate tab lists them once it has.
    std::vector<std::pair<int, std::string>> thermostats;
    ASSERT_TRUE(PumpUntil([&] { return (thermostats = roadtest::ClimateTabThermostats()).size() == 2; })) << master.Output();
    EXPECT_EQ(thermostats[0].second, "Zone 1");
    EXPECT_EQ(thermostats[1].second, "Zone 2");
    ASSERT_TRUE(Watch(thermostats));
    CThermostat& zone = *models[0];
    // Read: the room's 70 °F and the heat set point of 68.
    ASSERT_TRUE(PumpUntil([&] { return zone.GetFirstValue() == 7000 && zone.GetSetPoint(2) && zone.GetSetPoint(2)->GetValue() == 6800; }));

    // 71 °F goes into zone 1's heat set point of the master's row, and comes back.
    zone.SendCommand(2076, 7100);
    EXPECT_TRUE(qmtest::WaitUntil([&] { return master.Received("write 1.16 76 76 76 76 76 76 76 76 71 68 68 68 68 68 68 68"); }, 20000))
        << master.Output();
    EXPECT_TRUE(PumpUntil([&] { return zone.GetSetPoint(2)->GetValue() == 7100; }));
    // The zone's own sensor.
    ASSERT_TRUE(master.Remote("temp 1 74"));
    EXPECT_TRUE(PumpUntil([&] { return zone.GetFirstValue() == 7400; })) << zone.GetFirstValue();
}

}  // namespace
