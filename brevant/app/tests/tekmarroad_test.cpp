// The Tekmar thermostats, the whole road through real processes: our gateway with a house holding
// the Tekmar interface on the gateway simulator program's line and a reset, and on the panel's
// side the thermostat model of each discovered thermostat on the panel's connection, or the panel
// program itself.
#include <gtest/gtest.h>

#include <memory>

#include "brevant/app/tests/climatetile.h"
#include "brevant/app/tests/thermostatlist.h"
#include "brevant/app/tests/thermostatroad.h"
#include "brevant/pages/control/climate/tstat.h"
#include "tests/support/gatewayprocess.h"
#include "tests/support/headlesspanel.h"
#include "tests/support/simulatorprogram.h"
#include "tests/support/temproot.h"
#include "tests/support/waituntil.h"

namespace {

class TekmarRoad : public roadtest::ThermostatRoad {
protected:
    // Cool on a mode bar of three (off, heat, cool).
    static constexpr int kCoolX = 550;
    void SetUp() override {
        ASSERT_FALSE(tekmar.Pty().empty()) << tekmar.Output();
        root.WriteFile("house.json", roadtest::DiscoveringHouse(tekmar.Pty(), "Tekmar", 56));
        ASSERT_TRUE(gateway.Start()) << gateway.Trace();
    }
    void TearDown() override {
        Disconnect();
        EXPECT_EQ(gateway.Stop(), 0);
    }

    qmtest::TempRoot root;
    qmtest::SimulatorProgram tekmar{root, "tekmar", QM_TEKMAR_SIMULATOR, {"--thermostats", "5,12:5"}};
    qmtest::GatewayProcess gateway{root, QM_GATEWAY, {{QM_TEKMAR_PLUGIN, "tekmardrv.so"}}};
};

TEST_F(TekmarRoad, TheDiscoveredThermostatsReachThePanelAndTheirSetpointsAndSensorsGoBothWays) {
    ASSERT_EQ(panel.ConnectLocal(gateway.Address(), 0), 1);
    // The discovery makes both thermostats; the climate tab lists them once it has.
    std::vector<std::pair<int, std::string>> thermostats;
    ASSERT_TRUE(PumpUntil([&] { return (thermostats = roadtest::ClimateTabThermostats()).size() == 2; })) << tekmar.Output();
    EXPECT_EQ(thermostats[0].second, "Tekmar #0005");
    EXPECT_EQ(thermostats[1].second, "Tekmar #0012");
    ASSERT_TRUE(Watch(thermostats));
    CThermostat& hall = *models[0];
    // Polled: the room's 68 °F and the heat set point of 20 °C.
    ASSERT_TRUE(PumpUntil([&] { return hall.GetFirstValue() == 6800 && hall.GetSetPoint(2) && hall.GetSetPoint(2)->GetValue() == 6800; }));

    // 71 °F goes as 43 half degrees and comes back as 71.
    hall.SendCommand(2076, 7100);
    EXPECT_TRUE(qmtest::WaitUntil([&] { return tekmar.Received("update heat 5 7 43"); }, 20000)) << tekmar.Output();
    EXPECT_TRUE(PumpUntil([&] { return hall.GetSetPoint(2)->GetValue() == 7100; }));
    // The thermostat's own sensor.
    ASSERT_TRUE(tekmar.Remote("temp 5 74"));
    EXPECT_TRUE(PumpUntil([&] { return hall.GetFirstValue() == 7400; })) << hall.GetFirstValue();
    // The heat-and-slab thermostat's heat set point goes to its slab too.
    ASSERT_TRUE(PumpUntil([&] { return models[1]->GetSetPoint(2) != nullptr; }));
    models[1]->SendCommand(2076, 7000);
    EXPECT_TRUE(qmtest::WaitUntil([&] { return tekmar.Received("update heat 12 7 42") && tekmar.Received("update slab 12 7 42"); }, 20000))
        << tekmar.Output();
}

// The panel program: the climate tab is there though the house file names no thermostat, the
// second tile (the heat-and-slab thermostat) heating once its room cools down; its HVAC page shows
// the heat set point, and Cool pressed there reaches the thermostat and turns the page from it.
TEST_F(TekmarRoad, TheClimateTabAndTheSecondThermostatsHVACPageFollowIt) {
    ASSERT_TRUE(tekmar.Remote("temp 12 60"));
    // Its set points are asked for from its second poll on, once its capabilities are known.
    ASSERT_TRUE(qmtest::WaitUntil([&] { return tekmar.Received("request heat 12 7 0"); }, 30000)) << tekmar.Output();
    qmtest::HeadlessPanel program(QM_BREVANT, root, gateway.Port(), "tekmar");
    EXPECT_TRUE(roadtest::CoolsFromTheSecondTile(program, "tekmar", kCoolX, [&] { return tekmar.Received("update mode 12 3"); },
                                                 [&] { return gateway.Trace() + tekmar.Output(); }));
    EXPECT_EQ(program.Stop(), 0);
}

}  // namespace
