// The whole road on the simulated network: full queries until each thermostat's data are valid,
// change queries after; the core's commands reach the thermostats and what their own keys and
// sensors change comes back.
#include "drivers/aprilairedrv/tests/aprilairefixture.h"
#include "varkel/climate/hvacserver.h"
#include "varkel/runtime/calllog.h"

namespace {

using qmtest::AprilaireTest;

// Each test drives the link until a condition holds, then compares three views: the lines sent,
// the simulated device's own fields, and the state the house object keeps.
class AprilaireNetworkTest : public AprilaireTest {
protected:
    // Both thermostats must be valid before a test goes on. A failed ASSERT here leaves only this
    // helper, not the test that called it.
    void StartValid() {
        Start();
        ASSERT_TRUE(Drive([&] { return DataOK(kHall) && DataOK(kDen); }));
    }
    CHVACState_HumidStat State(int address) {
        CHVACState_HumidStat state;
        At(address)->GetState(&state);
        return state;
    }
};

TEST_F(AprilaireNetworkTest, AFullQueryInThePartsOrderMakesTheDataValidAndChangeQueriesFollow) {
    Taken();
    StartValid();
    const std::vector<std::string> expected = {"CR=NORMAL", "C1=ON", "C2=ON", "C3=ON", "C5=ON", "C6=ON", "C7=ON", "C8=ON", "NETLK=1", "SCALE=F",
                                               "HVAC?", "M?", "F?", "T?", "SH?", "SC?", "BIHUM?", "OT?", "DBAND?", "HUM?", "SHUM?", "SDEH?"};
    // Lines for both thermostats share the bus, so the hall's are picked out by their prefix and
    // stripped of its four characters before the order is compared.
    std::vector<std::string> hall;
    for (const std::string& line : Lines())
        if (line.starts_with("SN3 ")) hall.push_back(line.substr(4));
    // The 22 expected lines are followed by DATE and TIME at indexes 22 and 23. Stopping here on a
    // shorter list keeps the indexing below within bounds.
    ASSERT_GE(hall.size(), expected.size() + 2);
    EXPECT_EQ(std::vector<std::string>(hall.begin(), hall.begin() + static_cast<long>(expected.size())), expected);
    // The clock values differ from run to run, so only the start of these two lines is compared.
    EXPECT_TRUE(hall[expected.size()].starts_with("DATE="));
    EXPECT_TRUE(hall[expected.size() + 1].starts_with("TIME="));
    EXPECT_EQ(Count("SN12 BIHUM?"), 0);
    EXPECT_TRUE(Traced("Aprilaire: #3 DataOK"));
    const CHVACState_HumidStat state = State(kHall);
    EXPECT_EQ(state.hvacState, 1);
    EXPECT_EQ(state.roomTemp.T(0, 0), 72);
    EXPECT_EQ(state.heatSetpoint.T(0, 0), 68);
    EXPECT_EQ(state.coolSetpoint.T(0, 0), 74);
    EXPECT_EQ(state.humidity, 45);
    EXPECT_EQ(state.humidSetpoint, 40);
    EXPECT_EQ(state.dehumidSetpoint, 55);
    EXPECT_EQ(At(kHall)->OutsideTemp().T(0, 0), 40);
    EXPECT_EQ(Device(kHall).settings.at("NETLK"), "1");

    // Change queries from then on; the temperature and outputs once a minute.
    ASSERT_TRUE(sim.Remote("temp 3 66"));
    Taken();
    ASSERT_TRUE(Drive([&] { return Count("SN3 C1?") >= 2; }));
    // Still one CR=NORMAL after repeated C1? lines: the change queries did not start the full
    // query again.
    EXPECT_EQ(Count("SN3 CR=NORMAL"), 1);
    Advance(CAprilaire::kOneMinuteMs);
    // A room at 66 lies below the heat set point of 68, so the simulated thermostat must turn its
    // heat on.
    ASSERT_TRUE(Drive([&] { return At(kHall)->GetState().roomTemp.T(0, 0) == 66 && At(kHall)->GetState().heatRelayOn == 1; }));
    EXPECT_EQ(At(kHall)->GetState().fanRelayOn, 1);
    EXPECT_EQ(At(kHall)->GetState().coolRelayOn, 0);
    // The first query of every remote sensor comes with the five-minute timer.
    ASSERT_TRUE(sim.Remote("sensor 3 R2S1 64"));
    Advance(CAprilaire::kFiveMinutesMs - CAprilaire::kFirstSensorQueryMs);
    // The input object does not exist until a sensor answer has come in, and the next line
    // dereferences it.
    ASSERT_TRUE(Drive([&] { return At(kHall)->InputByUserData(2) != nullptr; }));
    EXPECT_EQ(At(kHall)->InputByUserData(2)->Value(), 64);
}

TEST_F(AprilaireNetworkTest, TheCoresCommandsReachTheThermostatsAndComeBackInTheirAnswers) {
    StartValid();
    // A return of 1 does not yet mean that the thermostat has changed; the wait below looks at the
    // devices themselves.
    ASSERT_EQ(At(kHall)->SetHVACState(3), 1);
    ASSERT_EQ(At(kHall)->CoolSetpoint(CTemp(0, 70, 0)), 1);
    ASSERT_EQ(At(kHall)->SetFanState(1), 1);
    ASSERT_EQ(At(kHall)->HumidSetpoint(35), 1);
    ASSERT_EQ(At(kDen)->DehumidSetpoint(60), 1);
    ASSERT_EQ(At(kDen)->HeatSetpoint(CTemp(0, 65, 0)), 1);
    ASSERT_TRUE(Drive([&] {
        const auto hall = Device(kHall), den = Device(kDen);
        return hall.mode == "COOL" && hall.coolSetpoint == 70 && hall.fan == "ON" && hall.humidSetpoint == 35 && den.dehumidSetpoint == 60 &&
               den.heatSetpoint == 65;
    }));
    // The relay outputs are polled once a minute, so the house learns of the cooling only after
    // this step.
    Advance(CAprilaire::kOneMinuteMs);
    ASSERT_TRUE(Drive([&] { return At(kHall)->GetState().coolRelayOn == 1; }));
    EXPECT_EQ(At(kHall)->GetState().hvacState, 3);
    EXPECT_EQ(At(kHall)->GetState().fanState, 1);
}

TEST_F(AprilaireNetworkTest, ACelsiusHouseSetsTheThermostatsToCelsiusAndReadsTheirDegrees) {
    // The format is shared by the whole process. It must be set before Start, because SCALE goes
    // out with the full query, and is put back for the tests that follow.
    CHVACServer::SetTemperatureFormat(1);
    Start({{kHall, 8800}});
    ASSERT_TRUE(Drive([&] { return DataOK(kHall); }));
    CHVACServer::SetTemperatureFormat(0);
    EXPECT_TRUE(Device(kHall).celsius);
    EXPECT_EQ(Count("SN3 SCALE=C"), 1);
    // The same set point reads 74 in Fahrenheit in the first test: (74 - 32) * 5 / 9 is 23.3, kept
    // as 23.
    EXPECT_EQ(At(kHall)->GetState().coolSetpoint.T(CTemp::kCelsius, 0), 23);
    EXPECT_EQ(At(kHall)->GetState().roomTemp.T(CTemp::kCelsius, 0), 22);
}

}  // namespace
