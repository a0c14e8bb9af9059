// The Carrier Infinity thermostats, the whole road through real processes: our gateway with a
// house holding the Infinity interface and two zones of system 1 on the access-module simulator
// program's line, and on the panel's side the thermostat model of each zone on the panel's
// connection, or the panel program itself.
#include <gtest/gtest.h>

#include <memory>

#include "brevant/app/tests/climatetile.h"
#include "brevant/app/tests/thermostatlist.h"
#include "brevant/app/tests/thermostatroad.h"
#include "brevant/pages/control/climate/tstat.h"
#include "tests/support/gatewayprocess.h"
#include "tests/support/headlesspanel.h"
#include "tests/support/pngread.h"
#include "tests/support/simulatorprogram.h"
#include "tests/support/temproot.h"
#include "tests/support/waituntil.h"

namespace {

class InfinityRoad : public roadtest::ThermostatRoad {
protected:
    void SetUp() override {
        ASSERT_FALSE(infinity.Pty().empty()) << infinity.Output();
        root.WriteFile("house.json", R"({ "ports": { "COM1": ")" + infinity.Pty() + R"(" },
  "links": [ { "name": "Infinity", "interface": 32, "serial": { "port": "COM1" } } ],
  "components": [ { "name": "Living Room", "type": 2008, "link": "Infinity", "address": 257 },
                  { "name": "Kitchen", "type": 2008, "link": "Infinity", "address": 259 } ] })");
        ASSERT_TRUE(gateway.Start()) << gateway.Trace();
    }
    void TearDown() override {
        Disconnect();
        EXPECT_EQ(gateway.Stop(), 0);
    }
    // Models of the climate tab's thermostats, once each is configured.
    void MakeModels() {
        ASSERT_EQ(panel.ConnectLocal(gateway.Address(), 0), 1);
        const auto thermostats = roadtest::ClimateTabThermostats();
        ASSERT_EQ(thermostats.size(), 2u);
        EXPECT_EQ(thermostats[0].second, "Living Room");
        EXPECT_EQ(thermostats[1].second, "Kitchen");
        ASSERT_TRUE(Watch(thermostats));
    }

    qmtest::TempRoot root;
    qmtest::SimulatorProgram infinity{root, "infinity", QM_INFINITY_SIMULATOR, {"--zones", "1,3"}};
    qmtest::GatewayProcess gateway{root, QM_GATEWAY, {{QM_CARRIER_PLUGIN, "carrierdrv.so"}}};
};

TEST_F(InfinityRoad, ThePanelsModelSetsAZonesCoolSetpointAndFollowsTheZonesOwnSensor) {
    MakeModels();
    CThermostat& kitchen = *models[1];
    // Auto and emergency heat, and three fan speeds besides auto.
    EXPECT_EQ(roadtest::Names(kitchen.GetModes()), (std::vector<std::string>{"Off", "Heat", "Emg.Heat", "Cool", "Auto"}));
    EXPECT_EQ(kitchen.GetFanCount(), 4);
    ASSERT_TRUE(PumpUntil([&] { return kitchen.GetSetPoint(1) && kitchen.GetSetPoint(1)->GetValue() == 7600; }));

    // The cool set point reaches zone 3, and the zone's next answer comes back to the panel.
    kitchen.SendCommand(2074, 7900);
    EXPECT_TRUE(qmtest::WaitUntil([&] { return infinity.Received("S1Z3CLSP!79"); }, 20000)) << infinity.Output();
    EXPECT_TRUE(PumpUntil([&] { return kitchen.GetSetPoint(1)->GetValue() == 7900; }));
    // The zone's own sensor.
    ASSERT_TRUE(infinity.Remote("temp 1 3 74"));
    EXPECT_TRUE(PumpUntil([&] { return kitchen.GetFirstValue() == 7400; })) << kitchen.GetFirstValue();
    // The mode is the system's: both zones show it.
    kitchen.SetModeByIndex(3);
    EXPECT_TRUE(qmtest::WaitUntil([&] { return infinity.Received("S1MODE!COOL"); }, 20000)) << infinity.Output();
    EXPECT_TRUE(PumpUntil([&] { return models[0]->GetHVACMode() == 3 && kitchen.GetHVACMode() == 3; }));

    // A schedule saved on the panel is downloaded into the zone: 8:00's heat two steps down.
    ASSERT_EQ(kitchen.GetScheduleCount(), 1);
    CHVACScheduleDay* day = kitchen.GetSchedule(0)->GetDay(0);
    ASSERT_NE(day, nullptr);
    ASSERT_TRUE(kitchen.StepEntryField(day, 1, CThermostat::kFieldSetPoint2, -2));
    ASSERT_TRUE(kitchen.SaveSchedules());
    EXPECT_TRUE(qmtest::WaitUntil([&] { return infinity.Received("S1Z3PGMSUNSLP!10:00 P, 68, 78, AUTO"); }, 20000)) << infinity.Output();
    EXPECT_TRUE(infinity.Received("S1CFGPER!4"));
    EXPECT_TRUE(infinity.Received("S1Z3PGMMONDAY!08:00 A, 66, 78, AUTO"));
}


// The panel program: the climate tab shows both zones, the kitchen's tile heating; its HVAC page
// shows the heat set point, and Cool pressed there reaches the module and turns the page to the
// cool set point.
TEST_F(InfinityRoad, TheClimateTabAndAZonesHVACPageFollowTheZone) {
    qmtest::HeadlessPanel program(QM_BREVANT, root, gateway.Port(), "infinity");
    RgbImage image;
    const auto shot = [&] { return program.Shot(image); };
    // The kitchen is the second tile, carrying the heat band; its page shows 68 degrees.
    ASSERT_TRUE(roadtest::OpenHeatingSecondTile(program, image)) << gateway.Trace();
    // A tap on High, on the fan bar; a held press on Cool, on the mode bar (a tap changes no mode).
    ASSERT_TRUE(program.Tap(307, 560));
    EXPECT_TRUE(qmtest::WaitUntil([&] { return infinity.Received("S1Z3FAN!HIGH"); }, 20000)) << infinity.Output();
    ASSERT_TRUE(roadtest::HoldOnModeBar(program, 661, [&] { return infinity.Received("S1MODE!COOL"); })) << infinity.Output();
    EXPECT_TRUE(qmtest::WaitUntil([&] { return shot() && roadtest::PixelsNear(image, 400, 260, 550, 350, 0xD0, 0x10, 0x10) < 100; }, 20000));
    EXPECT_EQ(program.Stop(), 0);
}

}  // namespace
