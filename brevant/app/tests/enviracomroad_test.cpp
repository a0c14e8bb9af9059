// The Enviracom thermostats, the whole road through real processes: our gateway with a house
// holding the Enviracom interface on the simulator program's line and two thermostats, and on
// the panel's side their thermostat models on the panel's connection.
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

class EnviracomRoad : public roadtest::ThermostatRoad {
protected:
    // The middle of Cool, the last of Off, Heat and Cool (475 is the edge Heat and Cool share).
    static constexpr int kCoolX = 550;

    void SetUp() override {
        ASSERT_FALSE(enviracom.Pty().empty()) << enviracom.Output();
        // With a zone manager each thermostat's mode is asked for on its own.
        root.WriteFile("house.json", R"({ "ports": { "COM1": ")" + enviracom.Pty() + R"(" },
  "links": [ { "name": "Enviracom", "interface": 2, "option": 1, "serial": { "port": "COM1" } } ],
  "components": [ { "name": "Hall", "type": 2002, "link": "Enviracom", "address": 1 },
                  { "name": "Den", "type": 2002, "link": "Enviracom", "address": 2 } ] })");
        ASSERT_TRUE(gateway.Start()) << gateway.Trace();
    }
    void TearDown() override {
        Disconnect();
        EXPECT_EQ(gateway.Stop(), 0);
    }

    qmtest::TempRoot root;
    qmtest::SimulatorProgram enviracom{root, "enviracom", QM_ENVIRACOM_SIMULATOR, {"--thermostats", "1,2"}};
    qmtest::GatewayProcess gateway{root, QM_GATEWAY, {{QM_HONEYWELL_PLUGIN, "honeywelldrv.so"}}};
};

TEST_F(EnviracomRoad, BothThermostatsReachThePanelAndASetPointReachesTheBus) {
    ASSERT_EQ(panel.ConnectLocal(gateway.Address(), 0), 1);
    std::vector<std::pair<int, std::string>> thermostats;
    ASSERT_TRUE(PumpUntil([&] { return (thermostats = roadtest::ClimateTabThermostats()).size() == 2; }));
    ASSERT_TRUE(Watch(thermostats));
    // Polled: the room's 71 °F and the heat set point of 68.
    for (auto& model : models)
        ASSERT_TRUE(PumpUntil([&] { return model->GetFirstValue() == 7100 && model->GetSetPoint(2) && model->GetSetPoint(2)->GetValue() == 6800; }))
            << enviracom.Output();
    CThermostat& hall = *models[0];
    // 71 °F goes as 2167 hundredths of a degree Celsius, the cool set point left as it is.
    hall.SendCommand(2076, 7100);
    EXPECT_TRUE(qmtest::WaitUntil([&] { return enviracom.Received("M 2330 01 C 08 08 77 00 7F FF 00 00 00 25"); }, 20000))
        << enviracom.Output();
    EXPECT_TRUE(PumpUntil([&] { return hall.GetSetPoint(2)->GetValue() == 7100; }));
    // The thermostat's own sensor.
    ASSERT_TRUE(enviracom.Remote("temp 1 74"));
    EXPECT_TRUE(PumpUntil([&] { return hall.GetFirstValue() == 7400; })) << hall.GetFirstValue();
}

// The panel program: the climate tab shows both thermostats, the den's tile heating once its room
// cools down; its HVAC page shows the heat set point, and Cool pressed there reaches the den's zone.
TEST_F(EnviracomRoad, TheClimateTabAndTheDensHVACPageFollowTheThermostat) {
    ASSERT_TRUE(enviracom.Remote("temp 2 60"));
    qmtest::HeadlessPanel program(QM_BREVANT, root, gateway.Port(), "enviracom");
    EXPECT_TRUE(roadtest::CoolsFromTheSecondTile(program, "enviracom", kCoolX, [&] { return enviracom.Received("M 22D0 02 C 03 03 00 00 30"); },
                                                 [&] { return gateway.Trace() + enviracom.Output(); }));
    EXPECT_EQ(program.Stop(), 0);
}

}  // namespace
