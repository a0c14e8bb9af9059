// The Jandy controller against the simulated adapter: it connects, learns the model and options,
// polls and commands the equipment, and follows the adapter's own status lines.
#include <gtest/gtest.h>

#include <thread>

#include "drivers/pooldrv/poolnames.h"
#include "drivers/pooldrv/tests/jandyfixture.h"

namespace {

using pooltest::JandyTest;
using Strings = std::vector<std::string>;

// Each test drives a connected controller against the simulated adapter and compares the commands
// the adapter took with the status values the controller then holds. Connect() has to succeed
// first, because it leaves the reset, the set-up commands and the first round of queries behind
// it. Sim() changes or reads the simulator, while sim.Send and sim.Change make the adapter speak
// unasked. Forget() drops the commands taken so far, so that later checks see only what the test
// itself caused.
TEST_F(JandyTest, ConnectingResetsTheAdapterThenAsksForEverything) {
    ASSERT_NO_FATAL_FAILURE(Connect());
    const Strings commands = Commands();
    ASSERT_GE(commands.size(), 3u);
    EXPECT_EQ(Strings(commands.begin(), commands.begin() + 3), (Strings{"RST", "ECHO=OFF", "COSMSGS=ON"}));
    EXPECT_TRUE(Took("POOLTMP?"));
    EXPECT_TRUE(Took("AUX7?"));
    EXPECT_TRUE(Took("AUXX?"));
    EXPECT_FALSE(Took("SOLTMP?"));
    EXPECT_FALSE(Sim([](auto& s) { return s.Echo(); }));
    EXPECT_EQ(jandy->StatusInt(CPoolController::kPoolTemp), 78);
    EXPECT_EQ(jandy->StatusInt(CPoolController::kSpaHeatSP), 100);
    EXPECT_EQ(jandy->StatusInt(CPoolController::kAirTemp), 70);
    EXPECT_TRUE(Traced("> ACK"));
}

TEST_F(JandyTest, TheConfigurationLearnsSolarModelAndOptionsAndInstallsTheirCircuits) {
    ASSERT_NO_FATAL_FAILURE(Connect());
    Sim([](auto& s) {
        s.SetModel(6521, 5, true);
        s.SetOptions(5);
        s.SetSolar(true);
    });
    jandy->Reset();
    ASSERT_TRUE(PollUntil([] { return CCallLog::Contains("BroadcastConfigUpdate(100, Done, 0)"); }));
    // Progress goes 20, 40, 100. Waiting for the last step first makes it certain that the two
    // earlier ones are already in the log.
    for (const char* progress : {"BroadcastConfigUpdate(20, Searching, 0)", "BroadcastConfigUpdate(40, Searching, 0)"})
        EXPECT_TRUE(CCallLog::Contains(progress)) << progress;
    EXPECT_TRUE(jandy->Solar());
    EXPECT_EQ(jandy->Model(), 6521);
    EXPECT_EQ(jandy->FeatureFlags(), pool::kJandy | pool::kSolar);
    std::vector<int> circuits;
    for (int i = 0; i < jandy->NCircuits(); ++i) circuits.push_back(jandy->Circuit(i)->deviceId);
    EXPECT_EQ(circuits, (std::vector<int>{0, 1, 17, 19, 3, 5, 6}));
    EXPECT_TRUE(CCallLog::Contains("NotifyInterfaceChanged"));
    // The next round of queries asks for the solar temperature too.
    Forget();
    // This status line makes the controller start a new round of queries without another reset, so
    // the questions seen after Forget() come from the options it has just learned.
    ASSERT_TRUE(sim.Send("!00 COSMSGS = ON\r\n"));
    EXPECT_TRUE(PollUntilTook("SOLTMP?"));
    EXPECT_TRUE(PollUntilTook("CLEANR?"));
}

TEST_F(JandyTest, AConfigurationWithoutAnswersKeepsTheCircuits) {
    ASSERT_NO_FATAL_FAILURE(Connect());
    Sim([](auto& s) {
        s.SetError("SOLHT?", 2);
        s.SetError("OPTIONS?", 10);
    });
    // The count is taken before the reset, so the comparison at the end shows that a failed
    // configuration neither removes nor adds circuits.
    const int circuits = jandy->NCircuits();
    const std::uint32_t before = platform::TickCount();
    jandy->Reset();
    ASSERT_TRUE(PollUntil([] { return CCallLog::Contains("BroadcastConfigUpdate(100, Done, 0)"); }));
    // Both questions get an error instead of an answer, so the job waits out each time in turn,
    // and the elapsed time is at least the sum of the two.
    EXPECT_GE(platform::TickCount() - before, CJandyController::kSolarWaitMs + CJandyController::kOptionsWaitMs);
    EXPECT_FALSE(jandy->Solar());
    EXPECT_EQ(jandy->NCircuits(), circuits);
}

TEST_F(JandyTest, PanelCommandsReachTheEquipment) {
    ASSERT_NO_FATAL_FAILURE(Connect());
    Forget();
    jandy->SetHeatSP(0, 86);
    jandy->SetCircuitOnOffLevel(jandy->CircuitByDeviceID(2)->id, 1);
    jandy->SetHeatMode(1, 3);
    ASSERT_TRUE(PollUntilTook("POOLSP=86"));
    // The set point was requested first but goes last, after the circuit and the heat mode.
    // Waiting for POOLSP=86 therefore covers all four commands. Heat mode 3 for the spa takes two
    // of them, heater on and solar off.
    EXPECT_EQ(Commands(), (Strings{"AUX1=1", "SPAHT=ON", "SOLHT=OFF", "POOLSP=86"}));
    // One number checks both values: 86 * 10 + 1 = 861.
    EXPECT_EQ(Sim([](auto& s) { return s.Value("POOLSP") * 10 + s.Value("AUX1"); }), 861);
    EXPECT_EQ(jandy->StatusInt(CPoolController::kPoolHeatSP), 86);
}

TEST_F(JandyTest, TheAdaptersOwnStatusLinesAreFollowed) {
    ASSERT_NO_FATAL_FAILURE(Connect());
    ASSERT_TRUE(sim.Change("AUX3", 1));
    ASSERT_TRUE(PassUntil([&] { return jandy->CircuitByDeviceID(4)->IsOn() == 1; }));
    ASSERT_TRUE(sim.Change("POOLTMP", 84));
    ASSERT_TRUE(PassUntil([&] { return jandy->StatusInt(CPoolController::kPoolTemp) == 84; }));
    Sim([](auto& s) { s.SetUnit('C'); });
    ASSERT_TRUE(sim.Change("AIRTMP", 21));
    ASSERT_TRUE(PassUntil([&] { return jandy->StatusInt(CPoolController::kAirTemp) == 21; }));
    EXPECT_EQ(jandy->Celsius(), 1);
    // The pump switched at the controller's keys shows in its LEDs.
    ASSERT_TRUE(sim.Change("PUMP", 1));
    jandy->SetHeatMode(0, 3);
    ASSERT_TRUE(sim.Send("!00 COSMSGS = ON\r\n"));
    ASSERT_TRUE(PollUntil([&] { return jandy->CircuitByDeviceID(0)->IsOn() == 1; }));
    EXPECT_EQ(jandy->StatusInt(CPoolController::kPoolRunning), 1);
    EXPECT_EQ(jandy->StatusInt(CPoolController::kPoolHeatMode), 3);
}

TEST_F(JandyTest, ThreeLinkErrorsResetTheLink) {
    ASSERT_NO_FATAL_FAILURE(Connect());
    Sim([](auto& s) {
        for (const char* query : {"POOLTMP?", "POOLSP?", "SPATMP?"}) s.SetError(query, 11);
    });
    Forget();
    ASSERT_TRUE(sim.Send("!00 COSMSGS = ON\r\n"));
    ASSERT_TRUE(PollUntil([&] { return !jandy->StatusMessagesOn(); }));
    // SPASP? would be the next query of the round. The third error in a row ends the round before
    // it is sent, and the link starts over with RST.
    EXPECT_FALSE(Took("SPASP?"));
    ASSERT_TRUE(PollUntilTook("RST"));
    EXPECT_TRUE(Traced("Restart Com ..."));
}

}  // namespace
