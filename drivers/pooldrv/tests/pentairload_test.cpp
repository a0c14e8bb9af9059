// The Pentair controller against the simulated pool controller: polling loads its circuits,
// names, programs and temperatures; its broadcasts keep the pool model current.
#include <gtest/gtest.h>

#include "common/qmmsg.h"
#include "drivers/pooldrv/poolnames.h"
#include "drivers/pooldrv/tests/pentairfixture.h"

namespace {

using pooltest::PentairTest;

TEST_F(PentairTest, NothingIsPolledBeforeTheFirstBroadcastThenTheModelFamilyIsLoaded) {
    Passes(10);
    Advance(3100);
    Passes(10);
    EXPECT_TRUE(Frames().empty());
    Load();
    const std::vector<std::string> frames = Frames();
    ASSERT_GE(frames.size(), 12u);
    // The pumps' configurations come first, then the basic configuration, the names, circuits
    // 1-20 and programs 1-12.
    const std::vector<std::string> first(frames.begin(), frames.begin() + 12);
    EXPECT_EQ(first, (std::vector<std::string>{"216 1", "216 2", "197 0", "253 0", "222 0", "221 0", "224 0", "224 1", "214 0", "226 0",
                                               "225 0", "227 0"}));
    EXPECT_TRUE(Took("232 0"));
    EXPECT_TRUE(Took("202 9"));
    EXPECT_FALSE(Took("202 10"));
    EXPECT_TRUE(Took("203 20"));
    EXPECT_FALSE(Took("203 21"));
    EXPECT_TRUE(Took("209 12"));
    EXPECT_FALSE(Took("209 13"));
    EXPECT_TRUE(Took("200 0"));
    EXPECT_TRUE(Took("231 0"));
    EXPECT_FALSE(Took("239 16"));  // program existence is IntelliTouch's
    EXPECT_TRUE(qmtest::PluginCoreTest::Traced("HOUSE CODE IS") == false);
    for (const char* progress : {"BroadcastConfigUpdate(25, Loading Circuit Names, 0)", "BroadcastConfigUpdate(26, Loading Circuits, 0)",
                                 "BroadcastConfigUpdate(90, Loading Programs, 0)", "BroadcastConfigUpdate(99, Done, 0)"})
        EXPECT_TRUE(CCallLog::Contains(progress)) << progress;
    EXPECT_EQ(CCallLog::Count("NotifyInterfaceChanged()"), 1) << "the panels are told once the first load is done";

    EXPECT_EQ(pentair->NCircuits(), 20);
    EXPECT_TRUE(pentair->DeviceString() == "EasyTouch2 8");
    struct Case {
        int number, type, group;
        const char* name;
    };
    const Case cases[] = {{1, pool::kSpa, pool::kSpaGroup, "Spa"},          {6, pool::kPool, pool::kPoolGroup, "Pool"},
                          {3, pool::kLight, pool::kLights, "Pool Light"},    {7, pool::kIntelliBrite, pool::kColorLights, "Spa Light"},
                          {5, pool::kCleaner, pool::kFeatures, "Cleaner"}, {8, pool::kValve, pool::kFeatures, "Feature 1"},
                          {9, pool::kUnused, pool::kUnusedGroup, "Unknown"}, {10, pool::kUnused, pool::kHidden, "Unknown"},
                          {19, pool::kUnused, pool::kHidden, "Unknown"}};
    for (const Case& c : cases) {
        CPoolCircuit* circuit = pentair->CircuitByDeviceID(c.number);
        ASSERT_NE(circuit, nullptr) << c.number;
        EXPECT_EQ(circuit->type, c.type) << c.number;
        EXPECT_EQ(circuit->group, c.group) << c.number;
        EXPECT_TRUE(pentair->CircuitName(circuit) == c.name) << c.number << " " << static_cast<const char*>(pentair->CircuitName(circuit));
    }
    EXPECT_EQ(pentair->StatusInt(CPoolController::kPoolHeatSP), 80);
    EXPECT_EQ(pentair->StatusInt(CPoolController::kSpaHeatSP), 100);
    EXPECT_EQ(pentair->StatusInt(CPoolController::kPoolTemp), 78);
    ASSERT_EQ(pentair->NScheduleItems(), 1);
    const CPoolScheduleItem* program = pentair->ScheduleItem(0);
    EXPECT_EQ(program->circuitId, pentair->CircuitByDeviceID(6)->id);
    EXPECT_EQ(program->startMinutes, 8 * 60);
    EXPECT_EQ(program->stopMinutes, 16 * 60);
    EXPECT_EQ(program->days, 0x7F);
    CQMMSG names(1, 0);
    pentair->LoadCustomNames(&names);
    names.ResetRead();
    EXPECT_EQ(names.X_GetInt(), 20);
    EXPECT_TRUE(names.GetString() == "Custom 1");
}

TEST_F(PentairTest, BroadcastsRegisterCircuitsTemperaturesAndHeatingAndOnlineFollowsTheBus) {
    Load();
    EXPECT_TRUE(pentair->Online());
    Sim([](auto& s) {
        s.SetCircuitOn(1, true);
        s.SetCircuitOn(6, true);
        s.SetCircuitOn(3, true);
        s.SetDelays(1);
        s.SetTemperatures(81, 99, 70);
        s.SetHeatModes(0x01 | (0x03 << 2));  // pool heater, spa solar
        s.SetHeating(0x04 | 0x20);
    });
    Advance(CPentairController::kHeatGuardMs);
    Broadcast();
    // EasyTouch: a running spa stops the pool's body.
    EXPECT_EQ(pentair->StatusInt(CPoolController::kSpaRunning), 1);
    EXPECT_EQ(pentair->StatusInt(CPoolController::kPoolRunning), 0);
    EXPECT_EQ(pentair->StatusInt(CPoolController::kLightOn), 1);
    EXPECT_EQ(pentair->StatusInt(CPoolController::kPoolTemp), 81);
    EXPECT_EQ(pentair->StatusInt(CPoolController::kSpaTemp), 99);
    EXPECT_EQ(pentair->StatusInt(CPoolController::kPoolHeatMode), CPoolController::kHeaterOnly);
    EXPECT_EQ(pentair->StatusInt(CPoolController::kSpaHeatMode), CPoolController::kSolarOnly);
    // The pool does not run, so its heater is idle on an EasyTouch; the spa's solar heats.
    EXPECT_EQ(pentair->StatusInt(CPoolController::kPoolHeating), 0);
    EXPECT_EQ(pentair->StatusInt(CPoolController::kSpaHeating), 1);
    EXPECT_TRUE(pentair->CircuitByDeviceID(1)->delay);
    EXPECT_TRUE(pentair->SpaDelay());
    EXPECT_TRUE(Traced(". circuit Spa ON"));
    EXPECT_TRUE(Traced(". circuit Spa Delay ON"));
    EXPECT_TRUE(Traced(". Spa HeatMode Solar"));
    EXPECT_TRUE(CCallLog::Contains("BroadcastPoolStatus(" + std::to_string(pentair->ID()) + ")"));

    // A pool sensor in error keeps the last pool temperature.
    Sim([](auto& s) {
        s.SetSensorErrors(0x01);
        s.SetTemperatures(60, 99, 70);
    });
    Broadcast();
    EXPECT_EQ(pentair->StatusInt(CPoolController::kPoolTemp), 81);
    // The chlorinator's first request follows the load; then the bus is quiet.
    ASSERT_TRUE(PollUntilTook("217 0"));

    Advance(CPentairController::kOnlineMs + 1);
    Passes(3);
    EXPECT_FALSE(pentair->Online());
    Advance(CPentairController::kReloadMs);
    Passes(3);
    EXPECT_TRUE(Traced("loading again"));
    CQMMSG names(1, 0);
    pentair->LoadCustomNames(&names);
    names.ResetRead();
    names.X_GetInt();
    EXPECT_TRUE(names.GetString() == "Custom Name 1");
    Broadcast();
    Passes(3);
    EXPECT_TRUE(pentair->Online());
}

TEST_F(PentairTest, AirFromBroadcastsTakesTwoEqualReadingsWithinTwentyDegrees) {
    Load();
    pentair->RegisterStatus(CPoolController::kAirTemp, 76, 1);
    const auto air = [&](int degrees) {
        Sim([&](auto& s) { s.SetTemperatures(78, 80, degrees); });
        Broadcast();
        return pentair->StatusInt(CPoolController::kAirTemp);
    };
    EXPECT_EQ(air(95), 76);
    EXPECT_EQ(air(95), 95);
    EXPECT_EQ(air(76), 95);
    EXPECT_EQ(air(115), 95);
    EXPECT_EQ(air(115), 95);  // twenty apart: never from broadcasts
}

TEST_F(PentairTest, AnotherMastersFramesNoiseAndBadSumsNeverStopTheScanner) {
    Load();
    Forget();
    ASSERT_TRUE(sim.Send(std::string(700, '\x5A')));
    ASSERT_TRUE(PassUntil([&] { return Traced("WARNING: Too much incoming data (700)"); }));
    std::string bytes = std::string(30, '\x5A');
    bytes += qmtest::PentairSimulator::BusFrame(1, 0x10, 0x21, 134, {3, 1});                 // another master's command
    bytes += qmtest::PentairSimulator::BusFrame(1, 0x0F, 0x10, 8, std::vector<std::uint8_t>(13, 0), true);  // a bad sum
    bytes += qmtest::PentairSimulator::BusFrame(1, 0x10, 0x60, 7, std::vector<std::uint8_t>(15, 0));        // a pump
    ASSERT_TRUE(sim.Send(bytes));
    ASSERT_TRUE(PassUntil([&] { return Traced("WARNING: Bad Checksum, opcode 08"); }));
    Sim([](auto& s) { s.SetTemperatures(85, 80, 70); });
    Broadcast();
    EXPECT_EQ(pentair->StatusInt(CPoolController::kPoolTemp), 85);
}

}  // namespace
