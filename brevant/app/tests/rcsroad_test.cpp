// The RCS thermostats, the whole road through real processes: our gateway with a house holding
// the RCS network with a TR16 and a TR40 on the network simulator program's line, and on the
// panel's side the thermostat model of each on the panel's connection, or the panel program itself.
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

class RCSRoad : public roadtest::ThermostatRoad {
protected:
    // Cool on the TR40's mode bar (off, heat, cool, auto).
    static constexpr int kCoolX = 475;
    void SetUp() override {
        ASSERT_FALSE(rcs.Pty().empty()) << rcs.Output();
        root.WriteFile("house.json", R"({ "ports": { "COM1": ")" + rcs.Pty() + R"(" },
  "links": [ { "name": "RCS", "interface": 6, "serial": { "port": "COM1" } } ],
  "components": [ { "name": "Hall", "type": 2004, "link": "RCS", "address": 1 },
                  { "name": "Den", "type": 2005, "link": "RCS", "address": 2 } ] })");
        ASSERT_TRUE(gateway.Start()) << gateway.Trace();
    }
    void TearDown() override {
        Disconnect();
        EXPECT_EQ(gateway.Stop(), 0);
    }

    qmtest::TempRoot root;
    qmtest::SimulatorProgram rcs{root, "rcs", QM_RCS_SIMULATOR, {"--tr16", "1", "--tr40", "2"}};
    qmtest::GatewayProcess gateway{root, QM_GATEWAY, {{QM_RCS_PLUGIN, "rcsdrv.so"}}};
};

TEST_F(RCSRoad, ThePanelsModelsFollowBothThermostatsAndSetTheTR40) {
    ASSERT_EQ(panel.ConnectLocal(gateway.Address(), 0), 1);
    const auto thermostats = roadtest::ClimateTabThermostats();
    ASSERT_EQ(thermostats.size(), 2u);
    EXPECT_EQ(thermostats[0].second, "Hall");
    EXPECT_EQ(thermostats[1].second, "Den");
    ASSERT_TRUE(Watch(thermostats));
    CThermostat &hall = *models[0], &den = *models[1];
    // The TR40 offers auto, the TR16 not.
    EXPECT_EQ(roadtest::Names(hall.GetModes()), (std::vector<std::string>{"Off", "Heat", "Cool"}));
    EXPECT_EQ(roadtest::Names(den.GetModes()), (std::vector<std::string>{"Off", "Heat", "Cool", "Auto"}));
    // Both polled: the room temperatures and the heat modes come up on the panel.
    ASSERT_TRUE(PumpUntil([&] { return hall.GetFirstValue() == 7100 && den.GetFirstValue() == 7100 && hall.GetHVACMode() == 1 && den.GetHVACMode() == 1; }))
        << gateway.Trace();
    ASSERT_TRUE(PumpUntil([&] { return den.GetSetPoint(1) && den.GetSetPoint(1)->GetValue() == 7600; }));

    // Auto, then a cool set point: both reach the TR40, and its next answer comes back.
    den.SetModeByIndex(3);
    EXPECT_TRUE(qmtest::WaitUntil([&] { return rcs.Received("A=2,O=00,M=3"); }, 20000)) << rcs.Output();
    den.SendCommand(2074, 7800);
    EXPECT_TRUE(qmtest::WaitUntil([&] { return rcs.Received("A=2,O=00,SPC=78"); }, 20000)) << rcs.Output();
    EXPECT_TRUE(PumpUntil([&] { return den.GetHVACMode() == 4 && den.GetSetPoint(1)->GetValue() == 7800; }));
    // The TR16's own sensor.
    ASSERT_TRUE(rcs.Remote("temp 1 74"));
    EXPECT_TRUE(PumpUntil([&] { return hall.GetFirstValue() == 7400; })) << hall.GetFirstValue();

    // A schedule saved on the panel is downloaded into the TR40, its schedule stopped around it:
    // 8:00's heat two steps down on Monday (RCS day 2), Sunday (day 1) as it was.
    ASSERT_EQ(den.GetScheduleCount(), 1);
    CHVACScheduleDay* day = den.GetSchedule(0)->GetDay(0);
    ASSERT_NE(day, nullptr);
    ASSERT_TRUE(den.StepEntryField(day, 1, CThermostat::kFieldSetPoint2, -2));
    ASSERT_TRUE(den.SaveSchedules());
    EXPECT_TRUE(qmtest::WaitUntil([&] { return rcs.Received("A=2 SC=1"); }, 30000)) << rcs.Output();
    EXPECT_TRUE(rcs.Received("A=2 SC=0"));
    EXPECT_TRUE(rcs.Received("A=2,O=00,SE2/2=08006678"));
    EXPECT_TRUE(rcs.Received("A=2,O=00,SE1/4=22006878"));
}

// The panel program: the climate tab shows both thermostats, the den's tile heating once its
// room cools down; its HVAC page shows the heat set point, and Cool pressed there reaches the
// TR40 and turns the page to the cool set point.
TEST_F(RCSRoad, TheClimateTabAndTheTR40sHVACPageFollowTheThermostat) {
    ASSERT_TRUE(rcs.Remote("temp 2 60"));
    qmtest::HeadlessPanel program(QM_BREVANT, root, gateway.Port(), "rcs");
    EXPECT_TRUE(roadtest::CoolsFromTheSecondTile(program, "rcs", kCoolX, [&] { return rcs.Received("A=2,O=00,M=2"); },
                                                 [&] { return gateway.Trace() + rcs.Output(); }));
    EXPECT_EQ(program.Stop(), 0);
}

}  // namespace
