// The Aprilaire thermostats, the whole road through real processes: our gateway with a house
// holding the Aprilaire network on the simulator program's line and a reset, which finds an 8870
// at address 1 and an 8800 at address 2 and then restarts the system; on the panel's side their
// thermostat models on the panel's connection, or the panel program itself.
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

// The side bar's Humidity item of a thermostat page with the humidity view.
constexpr int kHumidityItemX = 600, kSideItemY = 37;

// The humidity view: the dehumidify and humidify set points in white digits, one above the other
// beside their arrows, where the temperature view has none, and no heat set point.
bool ShowsHumidityView(const RgbImage& image) {
    return roadtest::PixelsNear(image, 400, 185, 550, 260, 0xFF, 0xFF, 0xFF) > 800 &&
           roadtest::PixelsNear(image, 400, 430, 550, 505, 0xFF, 0xFF, 0xFF) > 800 && !roadtest::ShowsHeatSetpoint(image);
}

class AprilaireRoad : public roadtest::ThermostatRoad {
protected:
    // Cool on a mode bar of four (off, heat, cool, auto).
    static constexpr int kCoolX = 475;

    void SetUp() override {
        ASSERT_FALSE(aprilaire.Pty().empty()) << aprilaire.Output();
        root.WriteFile("house.json", roadtest::DiscoveringHouse(aprilaire.Pty(), "Aprilaire", 1));
        ASSERT_TRUE(gateway.Start()) << gateway.Trace();
    }
    void TearDown() override {
        Disconnect();
        EXPECT_EQ(gateway.Stop(), 0);
    }
    // The climate tab's thermostats once the search has made both.
    std::vector<std::pair<int, std::string>> FoundThermostats() {
        std::vector<std::pair<int, std::string>> thermostats;
        PumpUntil([&] { return (thermostats = roadtest::ClimateTabThermostats()).size() == 2; }, 60000);
        return thermostats;
    }
    // The system's restart after the search's third pass, which ends the panels' links.
    bool Restarted() {
        return qmtest::WaitUntil([&] { return gateway.Traced("restarted:"); }, 60000);
    }
    CThermostat* Model(const std::string& name) {
        for (auto& model : models) {
            CQMString shown = model->GetName();
            shown.ConvertTochar();
            if (name == static_cast<const char*>(shown)) return model.get();
        }
        return nullptr;
    }
    static int SetPoint(const CThermostat& model, int type) {
        const CHVACSetPoint* setPoint = model.GetSetPoint(type);
        return setPoint ? setPoint->GetValue() : -1;
    }

    qmtest::TempRoot root;
    qmtest::SimulatorProgram aprilaire{root, "aprilaire", QM_APRILAIRE_SIMULATOR, {}};
    qmtest::GatewayProcess gateway{root, QM_GATEWAY, {{QM_APRILAIRE_PLUGIN, "aprilairedrv.so"}}};
};

TEST_F(AprilaireRoad, TheFoundThermostatsReachThePanelWithTheirHumidityAndItsSetPointsGoBothWays) {
    ASSERT_EQ(panel.ConnectLocal(gateway.Address(), 0), 1);
    const auto thermostats = FoundThermostats();
    ASSERT_EQ(thermostats.size(), 2u) << aprilaire.Output() << gateway.Trace();
    ASSERT_TRUE(Restarted()) << gateway.Trace();
    panel.Disconnect();
    ASSERT_EQ(panel.ConnectLocal(gateway.Address(), 0), 1);
    ASSERT_TRUE(Watch(thermostats));
    CThermostat* hall = Model("Thermostat:ID2");
    ASSERT_NE(hall, nullptr);
    EXPECT_NE(Model("Thermostat:ID1"), nullptr);
    // Polled: the room's 72 °F, 45 % humidity, humidify at 40 % and dehumidify at 55 %.
    ASSERT_TRUE(PumpUntil([&] {
        return hall->GetFirstValue() == 7200 && hall->GetSecondValue() == 45 && SetPoint(*hall, 8) == 40 && SetPoint(*hall, 4) == 55;
    })) << aprilaire.Output();
    EXPECT_TRUE(hall->GetPageFeatures() & 0x02);
    CQMString shown = hall->FormatValue(hall->GetSecondValue(), 2);
    shown.ConvertTochar();
    EXPECT_STREQ(static_cast<const char*>(shown), "45%");

    hall->SendCommand(2106, 35);
    EXPECT_TRUE(qmtest::WaitUntil([&] { return aprilaire.Received("SN2 SHUM=35"); }, 20000)) << aprilaire.Output();
    hall->SendCommand(2108, 60);
    EXPECT_TRUE(qmtest::WaitUntil([&] { return aprilaire.Received("SN2 SDEH=60"); }, 20000)) << aprilaire.Output();
    EXPECT_TRUE(PumpUntil([&] { return SetPoint(*hall, 8) == 35 && SetPoint(*hall, 4) == 60; }));

    // The found thermostats are the house's from now on, polled again after a restart: the
    // humidity their own sensor measures meanwhile comes up.
    ASSERT_TRUE(aprilaire.Remote("humidity 2 50"));
    Disconnect();
    ASSERT_EQ(gateway.Stop(), 0);
    ASSERT_TRUE(gateway.Start()) << gateway.Trace();
    ASSERT_EQ(panel.ConnectLocal(gateway.Address(), 0), 1);
    std::vector<std::pair<int, std::string>> again;
    ASSERT_TRUE(PumpUntil([&] { return !(again = roadtest::ClimateTabThermostats()).empty(); }));
    ASSERT_TRUE(Watch(again));
    hall = Model("Thermostat:ID2");
    ASSERT_NE(hall, nullptr);
    EXPECT_TRUE(PumpUntil([&] { return hall->GetSecondValue() == 50; }, 60000)) << hall->GetSecondValue() << aprilaire.Output();
    EXPECT_EQ(again, thermostats);
}

// The panel program: the climate tab's second tile heating once its room cools down; its HVAC page
// shows the heat set point, and Cool pressed there reaches the thermostat and turns the page from
// it; the page's Humidity view shows both humidity set points.
TEST_F(AprilaireRoad, TheClimateTabAndTheSecondThermostatsHVACPageFollowIt) {
    ASSERT_TRUE(aprilaire.Remote("temp 1 60"));
    ASSERT_TRUE(aprilaire.Remote("temp 2 60"));
    ASSERT_EQ(panel.ConnectLocal(gateway.Address(), 0), 1);
    ASSERT_EQ(FoundThermostats().size(), 2u) << aprilaire.Output();
    panel.Disconnect();
    ASSERT_TRUE(Restarted()) << gateway.Trace();
    qmtest::HeadlessPanel program(QM_BREVANT, root, gateway.Port(), "aprilaire");
    EXPECT_TRUE(roadtest::CoolsFromTheSecondTile(program, "aprilaire", kCoolX,
                                                 [&] { return aprilaire.Received("SN1 M=C") || aprilaire.Received("SN2 M=C"); },
                                                 [&] { return gateway.Trace() + aprilaire.Output(); }));
    // Touched once the page holds still after the mode change.
    program.Settled([](const RgbImage&) { return true; }, 1000);
    RgbImage image;
    EXPECT_TRUE(program.TapUntil(kHumidityItemX, kSideItemY, image, ShowsHumidityView)) << program.KeepShot("aprilaire-humidity");
    EXPECT_EQ(program.Stop(), 0);
}

// The thermostats keep silent until the panel program has logged in, so that it is told a house
// without a climate tab: the system's restart after the search's third pass ends its link, and
// connected again it rebuilds its frame with the climate tab and the found thermostats' tiles.
class AprilaireRestartRoad : public AprilaireRoad {
protected:
    void SetUp() override {
        ASSERT_TRUE(aprilaire.Remote("silent 1"));
        ASSERT_TRUE(aprilaire.Remote("silent 2"));
        ASSERT_TRUE(aprilaire.Remote("temp 1 60"));
        ASSERT_TRUE(aprilaire.Remote("temp 2 60"));
        AprilaireRoad::SetUp();
    }
};

TEST_F(AprilaireRestartRoad, APanelConnectedBeforeTheSearchFoundAnythingShowsTheThermostatsAfterTheRestart) {
    qmtest::HeadlessPanel program(QM_BREVANT, root, gateway.Port(), "aprilaire");
    ASSERT_TRUE(qmtest::WaitUntil([&] { return gateway.Traced("logged in"); }, 20000)) << gateway.Trace();
    ASSERT_TRUE(aprilaire.Remote("answer 1"));
    ASSERT_TRUE(aprilaire.Remote("answer 2"));
    ASSERT_TRUE(Restarted()) << gateway.Trace() << aprilaire.Output();
    RgbImage image;
    EXPECT_TRUE(roadtest::OpenHeatingSecondTile(program, image)) << gateway.Trace() << program.KeepShot("aprilaire-restart");
    // The restart ended the program's first link; the tab came on its next one.
    const std::string trace = gateway.Trace();
    EXPECT_LT(trace.find("closed (the server stops)"), trace.find("restarted:")) << trace;
    EXPECT_NE(trace.find("logged in", trace.find("restarted:")), std::string::npos) << trace;
    EXPECT_EQ(program.Stop(), 0);
}

}  // namespace
