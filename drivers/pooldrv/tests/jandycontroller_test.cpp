// The Jandy controller on its own: its line settings, the lines it parses, the circuits each
// model gets, the commands it queues and the data it saves.
#include <gtest/gtest.h>

#include <tuple>

#include "common/memoryfile.h"
#include "common/qmmsg.h"
#include "drivers/pooldrv/poolnames.h"
#include "drivers/pooldrv/tests/jandyunit.h"
#include "varkel/house/eventserver.h"

namespace {

using pooltest::JandyUnit;
using Strings = std::vector<std::string>;

// Nothing is fed or installed first, so these are the values the controller holds before the
// adapter says a word. The limits 35 and 104 bound later set points: a request for 120 ends as 104
// in the set-point test.
TEST_F(JandyUnit, OpensTheLineAt9600In8N1AndStartsOnlineWithItsLimits) {
    const auto& s = jandy.SerialSettings();
    EXPECT_EQ(std::tie(s.portMode, s.baud, s.flow, s.parity, s.dataBits, s.stopBits), std::make_tuple(0, 9600, 0, 0, 8, 1));
    EXPECT_EQ(std::make_tuple(jandy.Param1(), jandy.Param2()), std::make_tuple(256, 1000));
    for (int id : {CPoolController::kPoolSPMin, CPoolController::kSpaSPMin}) EXPECT_EQ(Status(id), 35);
    for (int id : {CPoolController::kPoolSPMax, CPoolController::kSpaSPMax}) EXPECT_EQ(Status(id), 104);
    EXPECT_EQ(jandy.Online(), 1);
    // Masked, because just these two bits must both be set; the other component flags may change
    // without breaking the test. The feature and tab flags are compared whole.
    EXPECT_EQ(jandy.ComponentFlags() & 0x8004, 0x8004);
    EXPECT_EQ(jandy.FeatureFlags(), pool::kJandy);
    EXPECT_EQ(jandy.InterfaceTabFlags(), 33);
}

TEST_F(JandyUnit, ConnectingEmptiesTheQueuesAndResetsTheAdapter) {
    // Puts a heater command in the queue first. Without it, a Connected(1) that forgot to empty
    // the queues would still pass.
    jandy.SetHeatMode(0, 3);
    jandy.Connected(1);
    // Compares the raw line, with its leading # and closing carriage return, where other tests
    // read the bare Text(). The order matters as well: the reset goes first, and its 3500 ms wait
    // is longer than the 2000 ms of the two settings after it.
    std::vector<std::pair<std::string, std::uint32_t>> sent;
    while (auto command = jandy.Queues().Take()) sent.emplace_back(command->line, command->timeoutMs);
    EXPECT_EQ(sent, (std::vector<std::pair<std::string, std::uint32_t>>{{"#RST\r", 3500}, {"#ECHO=OFF\r", 2000}, {"#COSMSGS=ON\r", 2000}}));
    // The loop above has drained the queues, so this shows that losing the connection queues
    // nothing new.
    jandy.Connected(0);
    EXPECT_TRUE(Queued().empty());
}

// Device ids as the other tests use them: 0 is the filter pump, 1 the spa, and AUXn sits at n + 1,
// so AUX1 is 2 and AUX15 is 16. The lists are compared in order, not as sets: for 6521 with
// options 5, ids 17 and 19 come before 3.
TEST_F(JandyUnit, EachModelAndItsOptionsInstallTheirCircuits) {
    struct Case {
        int model, options;
        std::vector<int> circuits;
    };
    const Case cases[] = {
        {6521, 5, {0, 1, 17, 19, 3, 5, 6, 20}},
        {6520, 0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 20}},
        {6522, 2, {0, 1, 18, 2, 4, 20}},
        {6525, 4, {0, 2, 3, 4, 20}},  // no waterfall without a spa
        {7215, 0, {0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 20}},
    };
    // One controller goes through all the rows, so Install() must also drop the circuits of the
    // model before: the spa (1) that 6522 gets has to be gone for 6525.
    for (const Case& c : cases) {
        // The strings behind the c_str() pointers live until the end of this full expression, so
        // Lines() must be done with them when it returns.
        Lines({("!00 MODEL = " + std::to_string(c.model)).c_str(), ("!00 OPTIONS = " + std::to_string(c.options)).c_str()});
        jandy.Install();
        EXPECT_EQ(DeviceIds(), c.circuits) << c.model;
    }
    // Relies on the last row, 7215, still being installed: of the models in the table it alone has
    // a device 16.
    const CPoolCircuit* pump = jandy.CircuitByDeviceID(0);
    EXPECT_EQ(std::make_tuple(pump->type, pump->group), std::make_tuple(int(pool::kPool), int(pool::kPoolGroup)));
    CPoolCircuit* aux = jandy.CircuitByDeviceID(16);
    EXPECT_EQ(std::make_tuple(aux->type, aux->group), std::make_tuple(int(pool::kLight), int(pool::kLights)));
    EXPECT_TRUE(jandy.CircuitName(aux) == "Aux15");
    EXPECT_TRUE(CCallLog::Contains("RegisterPoolCircuitEvents(" + std::to_string(aux->id) + ")"));
    // A model outside the table is reported and gets seven aux circuits and a spa.
    Lines({"!00 MODEL = 9999", "!00 OPTIONS = 0"});
    jandy.Install();
    EXPECT_TRUE(CCallLog::Contains("AssertWrap(jandyconfig"));
    EXPECT_EQ(DeviceIds(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 20}));
    EXPECT_EQ(jandy.Model(), 9999);
    // This number is not taken and the model stays 9999, although 9999 has no table entry either.
    // Being absent from the table is therefore not what makes a MODEL line ignored.
    Lines({"!00 MODEL = 6400"});
    EXPECT_EQ(jandy.Model(), 9999);
}

TEST_F(JandyUnit, TemperaturesSetPointsAndTheUnitLetterAreRegistered) {
    struct Case {
        const char* line;
        int status, value;
    };
    // SPASP and POOLSP2 both land in the spa's set point, so 91 must replace the 99 of the row
    // before. The last two rows expect 0 because POOLHT and SPA lines leave these statuses alone;
    // the heat mode and the running state are taken from the LEDS line.
    const Case cases[] = {
        {"!00 POOLTMP = 78F", CPoolController::kPoolTemp, 78},   {"!00 SPATMP = 101F", CPoolController::kSpaTemp, 101},
        {"!00 AIRTMP = 65F", CPoolController::kAirTemp, 65},     {"!00 POOLSP = 86F", CPoolController::kPoolHeatSP, 86},
        {"!00 SPASP = 99F", CPoolController::kSpaHeatSP, 99},    {"!00 POOLSP2 = 91F", CPoolController::kSpaHeatSP, 91},
        {"!00 POOLHT = ON", CPoolController::kPoolHeatMode, 0},  {"!00 SPA = 1", CPoolController::kSpaRunning, 0},
    };
    for (const Case& c : cases) {
        Lines({c.line});
        EXPECT_EQ(Status(c.status), c.value) << c.line;
    }
    EXPECT_EQ(jandy.Celsius(), 0);
    // The unit follows the letter of the latest temperature line, whichever sensor it names: a
    // solar reading in C switches it and an air reading in F switches it back.
    Lines({"!00 SOLTMP = 30C"});
    EXPECT_EQ(jandy.Celsius(), 1);
    Lines({"!00 AIRTMP = 70F"});
    EXPECT_EQ(jandy.Celsius(), 0);
    // The first temperature of each body after connecting is also news of its own.
    EXPECT_EQ(TraceCount(". OnConnect update"), 0);
    // Connecting arms one report for each body. Of the three lines that follow, 78F and 101F are
    // reported and 79F is not, since the pool has had its turn, which makes 2.
    jandy.Connected(1);
    Lines({"!00 POOLTMP = 78F", "!00 POOLTMP = 79F", "!00 SPATMP = 101F"});
    EXPECT_EQ(TraceCount(". OnConnect update"), 2);
}

// The delay runs from the newest request. 90 is set at 0 ms and 92 at 600 ms; at 1200 ms nothing
// is queued, though the first request is over a second old, and at 1601 ms, 1001 ms after the
// second, the command is there.
TEST_F(JandyUnit, ASetPointWaitsASecondIsReplacedByANewerOneAndHoldsOffTheAdaptersValue) {
    Lines({"!00 MODEL = 6523", "!00 OPTIONS = 0"});
    jandy.Install();
    jandy.SetHeatSP(1, 90);
    EXPECT_FALSE(jandy.Queues().HasCommand());
    clock.Advance(600);
    jandy.SetHeatSP(1, 92);
    // An older value from the adapter arrives while 92 is still waiting to be sent. Taking it
    // would make the shown set point jump back to 80.
    Lines({"!00 POOLSP2 = 80F"});
    EXPECT_EQ(Status(CPoolController::kSpaHeatSP), 92);
    clock.Advance(600);
    EXPECT_FALSE(jandy.Queues().HasCommand());
    clock.Advance(401);
    const auto command = jandy.Queues().Take();
    ASSERT_TRUE(command);
    // With this model and these options the spa's set point goes out as POOLSP2, not SPASP. The u
    // suffix gives the pair the same unsigned type as timeoutMs.
    EXPECT_EQ(std::make_pair(command->Text(), command->timeoutMs), std::make_pair(std::string("POOLSP2=92"), 2200u));
    // The replaced 90 must not follow: two requests make one command.
    EXPECT_FALSE(jandy.Queues().Take());
    // Clamped to the body's limits.
    jandy.SetHeatSP(0, 120);
    clock.Advance(1001);
    EXPECT_EQ(Queued(), Strings{"POOLSP=104"});
    EXPECT_EQ(Status(CPoolController::kPoolHeatSP), 104);
}

// Mode 0 is off, 1 solar alone, 2 heater and solar, 3 heater alone. Queued commands are compared
// in order, so the table also fixes which goes first: in mode 1 solar is switched on before the
// heater is switched off.
TEST_F(JandyUnit, HeatModesSendTheirHeaterAndSolarCommands) {
    struct Case {
        int body, mode;
        Strings withSolar, withoutSolar;
    };
    const Case cases[] = {
        {0, 0, {"POOLHT=OFF", "SOLHT=OFF"}, {"POOLHT=OFF"}}, {0, 1, {"SOLHT=ON", "POOLHT=OFF"}, {"SOLHT=ON", "POOLHT=OFF"}},
        {0, 2, {"POOLHT=ON", "SOLHT=ON"}, {"POOLHT=ON"}},    {0, 3, {"POOLHT=ON", "SOLHT=OFF"}, {"POOLHT=ON"}},
        {1, 0, {"SPAHT=OFF", "SOLHT=OFF"}, {"SPAHT=OFF"}},   {1, 1, {"SOLHT=ON", "SPAHT=OFF"}, {"SOLHT=ON", "SPAHT=OFF"}},
        {1, 2, {"SPAHT=ON", "SOLHT=ON"}, {"SPAHT=ON"}},      {1, 3, {"SPAHT=ON", "SOLHT=OFF"}, {"SPAHT=ON", "SOLHT=OFF"}},
    };
    for (const Case& c : cases) {
        jandy.SetHeatMode(c.body, c.mode);
        EXPECT_EQ(Queued(), c.withoutSolar) << c.body << " " << c.mode;
        // The status takes the new mode as soon as the command is queued, without waiting for an
        // answer.
        EXPECT_EQ(Status(c.body == 0 ? CPoolController::kPoolHeatMode : CPoolController::kSpaHeatMode), c.mode);
    }
    Configure("!00 SOLHT = OFF", nullptr, "!00 OPTIONS = 0");
    // Solar() holds although the line said OFF: it tells that solar heating is there, not that it
    // is switched on. Checked with ASSERT because the second column makes sense only with solar.
    ASSERT_TRUE(jandy.Solar());
    for (const Case& c : cases) {
        jandy.SetHeatMode(c.body, c.mode);
        EXPECT_EQ(Queued(), c.withSolar) << c.body << " " << c.mode;
    }
}

TEST_F(JandyUnit, CircuitCommandsSwitchLevelsAndThePumpLeavesTheSpa) {
    jandy.Install();
    CPoolCircuit* aux1 = jandy.CircuitByDeviceID(2);
    CPoolCircuit* aux2 = jandy.CircuitByDeviceID(3);
    // The type decides how a level is sent: as a dimmer, aux 2 gets its 100 as it is, while aux 1
    // gets a plain 1 for the same call.
    aux2->type = pool::kDimmableAux;
    jandy.SetCircuitOnOffLevel(aux2->id, 100);
    jandy.SetCircuitOnOffLevel(aux1->id, 100);
    EXPECT_EQ(Queued(), (Strings{"AUX2=100", "AUX1=1"}));
    EXPECT_EQ(aux2->IsOn() + aux1->IsOn(), 2);
    EXPECT_EQ(Status(CPoolController::kLightOn), 1);
    EXPECT_FALSE(CCallLog::Contains("AssertWrap(jandycommands"));
    // Unlike 100, a level of 20 queues nothing at this moment, but the circuit shows it at once.
    jandy.SetCircuitOnOffLevel(aux2->id, 20);
    EXPECT_TRUE(Queued().empty());
    EXPECT_EQ(aux2->level, 20);
    jandy.SetCircuitOnOffLevel(aux1->id, 0);
    EXPECT_EQ(Queued(), Strings{"AUX1=0"});
    // Aux 2 keeps its level of 20, yet the light status drops with aux 1: a circuit of the
    // dimmable aux type does not hold it up.
    EXPECT_EQ(Status(CPoolController::kLightOn), 0);
    // A level for a circuit that is not a dimmer is reported, and it is on.
    jandy.SetCircuitOnOffLevel(aux1->id, 60);
    EXPECT_EQ(Queued(), Strings{"AUX1=60"});
    EXPECT_TRUE(CCallLog::Contains("AssertWrap(jandycommands"));
    // The spa goes first so that the pump has something to leave: activating the pump then sends
    // SPA=OFF ahead of PUMP=1.
    jandy.ActivateCircuit(jandy.CircuitByDeviceID(1));
    jandy.ActivateCircuit(jandy.CircuitByDeviceID(0));
    EXPECT_EQ(Queued(), (Strings{"SPA=1", "SPA=OFF", "PUMP=1"}));
    // An id that belongs to no circuit gives 0.
    EXPECT_EQ(jandy.SetCircuitOnOffLevel(123456, 1), 0);
}

TEST_F(JandyUnit, AuxLinesSetStatesAndLevels) {
    jandy.Install();
    // AUX1 is device 2 and AUX3 device 4. AUX16 lies beyond the aux circuits and AUX carries no
    // number; both must pass without upsetting the others.
    Lines({"!00 AUX1 = 1", "!00 AUX3 = 60%", "!00 AUXX = 1", "!00 CLEANR = 1", "!00 AUX16 = 1", "!00 AUX = 1"});
    EXPECT_EQ(jandy.CircuitByDeviceID(2)->IsOn(), 1);
    EXPECT_EQ(jandy.CircuitByDeviceID(4)->IsOn(), 1);
    EXPECT_EQ(jandy.CircuitByDeviceID(4)->level, 60);
    EXPECT_EQ(jandy.CircuitByDeviceID(20)->IsOn(), 1);
    EXPECT_EQ(Status(CPoolController::kLightOn), 1);
    Lines({"!00 AUX1 = 0"});
    EXPECT_EQ(jandy.CircuitByDeviceID(2)->IsOn(), 0);
    EXPECT_EQ(Status(CPoolController::kLightOn), 0);
    EXPECT_NE(Traces().find(". Register 0"), std::string::npos);
}

// Each LED is a two-bit field: 0 dark, 1 lit, 2 flashing. In the second number 20 is 16 + 4, pump
// and spa lit; 36 is 32 + 4, pump flashing and spa lit. With a single pump a lit spa LED claims
// the pump, so the pump's circuit reads off and its flashing counts as the spa's delay.
TEST_F(JandyUnit, TheLedLineTellsPumpSpaAndHeaters) {
    jandy.Install();
    const CPoolCircuit* pump = jandy.CircuitByDeviceID(0);
    const CPoolCircuit* spa = jandy.CircuitByDeviceID(1);
    struct Case {
        const char* line;
        int pumpOn, pumpDelay, spaOn, spaDelay, poolRunning, spaRunning;
    };
    // k2: pump LED in bits 4-5, spa LED in bits 2-3; a single-pump system.
    const Case cases[] = {
        {"!00 LEDS = 0 16 0 0 0", 1, 0, 0, 0, 1, 0},  // pump on
        {"!00 LEDS = 0 20 0 0 0", 0, 0, 1, 0, 1, 1},  // spa on: the pump runs the spa
        {"!00 LEDS = 0 36 0 0 0", 0, 0, 1, 1, 1, 1},  // the pump's LED flashes: the spa's delay
        {"!00 LEDS = 0 32 0 0 0", 1, 1, 0, 0, 1, 0},  // pool delay
        {"!00 LEDS = 0 0 0 0 0", 0, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        Lines({c.line});
        EXPECT_EQ(std::make_tuple(pump->IsOn(), pump->delay, spa->IsOn(), spa->delay, Status(CPoolController::kPoolRunning),
                                  Status(CPoolController::kSpaRunning)),
                  std::make_tuple(c.pumpOn, c.pumpDelay, c.spaOn, c.spaDelay, c.poolRunning, c.spaRunning))
            << c.line;
    }
    // Two pumps: the spa's own LED flashing is its delay, and the filter pump keeps its state.
    jandy.SetConfigDropList(CJandyController::kTwoPumps);
    // 24 is 16 + 8: pump lit, spa flashing. With two pumps both circuits are on, and the spa's
    // running status is 2 where the single-pump rows give 1.
    Lines({"!00 LEDS = 0 24 0 0 0"});
    EXPECT_EQ(std::make_tuple(pump->IsOn(), spa->IsOn(), spa->delay, Status(CPoolController::kSpaRunning)), std::make_tuple(1, 1, 1, 2));
    EXPECT_EQ(jandy.PoolDelay() + jandy.SpaDelay(), 1);
    // k4: pool heater enabled 6-7, heating 4-5; k5: spa heater 2-3 and 0-1; solar is absent.
    Lines({"!00 LEDS = 0 24 0 80 197"});
    EXPECT_EQ(Status(CPoolController::kPoolHeatMode), 3);
    EXPECT_EQ(Status(CPoolController::kPoolHeating), 2);
    EXPECT_EQ(Status(CPoolController::kSpaHeatMode), 3);
    EXPECT_EQ(Status(CPoolController::kSpaHeating), 2);
    EXPECT_NE(Traces().find(". Heater 1 Active"), std::string::npos);
    // The second line has two numbers instead of five; it must neither fail nor disturb what the
    // first one cleared.
    Lines({"!00 LEDS = 0 24 0 0 0", "!00 LEDS = 1 2"});
    EXPECT_EQ(Status(CPoolController::kPoolHeatMode), 0);
    EXPECT_EQ(Status(CPoolController::kSpaHeating), 0);
}

TEST_F(JandyUnit, SolarLedsMakeTheModesAndStatesWithSolar) {
    Configure("!00 SOLHT = ON", nullptr, "!00 OPTIONS = 0");
    // Pool heater enabled with solar enabled and heating; spa: solar only.
    Lines({"!00 LEDS = 0 16 0 64 80"});
    EXPECT_EQ(Status(CPoolController::kPoolHeatMode), 2);
    EXPECT_EQ(Status(CPoolController::kPoolHeating), 1);
    EXPECT_EQ(Status(CPoolController::kSpaHeatMode), 1);
    // 112 is 64 + 48, so the heater's heating field is now set too. The state adds up: 1 for solar
    // and 2 for the heater make 3.
    Lines({"!00 LEDS = 0 16 0 112 80"});
    EXPECT_EQ(Status(CPoolController::kPoolHeating), 3);
}

TEST_F(JandyUnit, ErrorsSixOrAThirdLinkErrorResetTheLinkUnlessAReplyCameBetween) {
    jandy.Connected(1);
    Lines({"!00 COSMSGS = ON"});
    EXPECT_TRUE(jandy.StatusMessagesOn());
    // Two polls, 3001 ms apart, get the first queries and the LEDS query out of the way; Queued()
    // then drains them, so that the empty queues checked below mean something.
    jandy.ProcessStatusQuery();
    clock.Advance(3001);
    jandy.ProcessStatusQuery();
    Queued();
    // The temperature between the errors sets the count back to 0, so 10 and 11 make two. Error 02
    // does not count, or the link would be reset here.
    Lines({"?10 COMMAND ERROR", "!00 POOLTMP = 78F", "?10 COMMAND ERROR", "?11 COMMAND ERROR", "?02 NOT FITTED"});
    EXPECT_TRUE(jandy.StatusMessagesOn());
    // A command left waiting, to show that the reset triggered by the third error empties the
    // queues.
    jandy.Queues().Control(CJandyCommand("AIRTMP?"));
    Lines({"?12 COMMAND ERROR"});
    EXPECT_FALSE(jandy.StatusMessagesOn());
    EXPECT_TRUE(Queued().empty());
    // The restart comes 4 s later.
    jandy.ProcessStatusQuery();
    EXPECT_TRUE(Queued().empty());
    clock.Advance(4001);
    jandy.ProcessStatusQuery();
    // The restart queues RST alone, not the three commands that Connected(1) queues.
    EXPECT_EQ(Queued(), Strings{"RST"});
    EXPECT_TRUE(CCallLog::Contains("AssertWrap(jandycontroller"));
    EXPECT_NE(Traces().find("Restart Com ..."), std::string::npos);
    // Error 06 needs no count: a single one brings the restart.
    Lines({"?06 COMMAND ERROR"});
    clock.Advance(4001);
    jandy.ProcessStatusQuery();
    EXPECT_EQ(Queued(), Strings{"RST"});
}

TEST_F(JandyUnit, PollingAsksEverythingOnceStatusMessagesAreOnAndTheMainValuesAfterSilence) {
    jandy.Install();
    // Starts the 3 s wait that holds back the LEDS query. The command itself is drained, so that
    // the list below holds queries alone.
    jandy.SetHeatMode(0, 0);
    Queued();
    Lines({"!00 COSMSGS = ON"});
    jandy.ProcessStatusQuery();
    std::vector<std::pair<std::string, std::uint32_t>> queries;
    while (auto command = jandy.Queues().Take()) queries.emplace_back(command->Text(), command->timeoutMs);
    const Strings expected = {"POOLTMP?", "POOLSP?", "SPATMP?", "SPASP?", "AIRTMP?", "AUX1?", "AUX2?", "AUX3?",
                              "AUX4?", "AUX5?", "AUX6?", "AUX7?", "AUXX?"};
    // ASSERT, because the loop below would read past the end of a shorter list.
    ASSERT_EQ(queries.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(queries[i], std::make_pair(expected[i], 5000u));
    // The LEDs are asked once the last heat-mode command is 3 s old.
    clock.Advance(2900);
    jandy.ProcessStatusQuery();
    EXPECT_TRUE(Queued().empty());
    clock.Advance(101);
    jandy.ProcessStatusQuery();
    EXPECT_EQ(Queued(), Strings{"LEDS ?"});
    // Silence is counted in whole since the COSMSGS line, the last one fed: at 3001 + 16000 =
    // 19001 ms nothing is asked, at 20001 ms the five main values are, without the aux circuits or
    // the LEDs.
    clock.Advance(16000);
    jandy.ProcessStatusQuery();
    EXPECT_TRUE(Queued().empty());
    clock.Advance(1000);
    jandy.ProcessStatusQuery();
    EXPECT_EQ(Queued(), (Strings{"POOLTMP?", "POOLSP?", "SPATMP?", "SPASP?", "AIRTMP?"}));
}

TEST_F(JandyUnit, AnUnansweredCommandTimesOutAndTheNextGoes) {
    jandy.Connected(1);
    ASSERT_TRUE(jandy.HasCommand());
    jandy.ProcessCommand();  // RST, no line to write it to
    // Two commands are still queued, but none may go while RST awaits its reply. At 3501 ms, just
    // past its 3500 ms, the next is free to go.
    EXPECT_FALSE(jandy.HasCommand());
    clock.Advance(3501);
    EXPECT_TRUE(jandy.HasCommand());
    jandy.ProcessCommand();
    clock.Advance(2001);
    EXPECT_TRUE(jandy.HasCommand());
    EXPECT_EQ(TraceCount("Command timed out"), 1);
    // Any line but a "J" line ends the wait.
    jandy.ProcessCommand();
    Lines({"JANDY AQUALINK"});
    EXPECT_TRUE(jandy.Awaiting());
    Lines({"!00 COSMSGS = ON"});
    EXPECT_FALSE(jandy.Awaiting());
}

TEST_F(JandyUnit, BadInputNeverStopsTheLine) {
    jandy.Install();
    // Input may arrive in pieces: without a line end nothing is registered yet. The next Feed()
    // completes the line, and the reading is found in spite of the noise in front of it.
    Feed("noise\x01\x02!00 AIRTMP");
    EXPECT_EQ(Status(CPoolController::kAirTemp), 0);
    Feed(" = 66F\r\n!00 WHATEVER = 3\r\n?\r\n!\r\nJ\r\n!00 \r\n!00 LEDS = x y\r\n!00 MODEL =\r\n");
    EXPECT_EQ(Status(CPoolController::kAirTemp), 66);
    // An overflowing buffer keeps its newest 512 bytes, reported.
    Feed("!00 AIRTMP = 70F" + std::string(600, 'x'));
    EXPECT_TRUE(CCallLog::Contains("AssertWrap(jandylines"));
    // The leading carriage return closes the run of x, so the new reading starts a line of its
    // own.
    Feed("\r!00 AIRTMP = 71F\r");
    EXPECT_EQ(Status(CPoolController::kAirTemp), 71);
}

TEST_F(JandyUnit, SavedDataKeepsTheModelTheNamesAndFromVersion279ThePumps) {
    jandy.SetID(77);
    Lines({"!00 MODEL = 6524", "!00 OPTIONS = 1"});
    jandy.Install();
    jandy.SetCustomName(2, CQMString("Deck"));
    jandy.SetConfigDropList(CJandyController::kTwoPumps);
    // One round in the current format and one in the last format before the pump setting. The
    // older one has no place for it, so the restored controller falls back to 0, the single pump,
    // though two were set.
    for (int version : {CSystem::kDataVersion, CJandyController::kPumpConfigVersion - 1}) {
        CMemoryFile file;
        ASSERT_TRUE(jandy.WriteData(&file, version));
        CJandyController restored(&def);
        ASSERT_TRUE(restored.ReadData(&file, version));
        EXPECT_EQ(restored.Model(), 6524);
        EXPECT_FALSE(restored.HasSpa());
        // ReadData() brings back the model and options; the circuits are built from them here,
        // which is why their number can be compared.
        restored.Install();
        EXPECT_EQ(restored.NCircuits(), jandy.NCircuits());
        CQMMSG names(0, 0);
        restored.LoadCustomNames(&names);
        names.ResetRead();
        EXPECT_EQ(names.X_GetInt(), 21);
        CQMString name;
        names.GetString(name);
        EXPECT_TRUE(name == "Filter Pump");
        names.GetString(name);
        // Names come in index order, so the custom name stored at 2 is the third one read.
        names.GetString(name);
        EXPECT_TRUE(name == "Deck");
        EXPECT_EQ(restored.PumpConfiguration(), version >= CJandyController::kPumpConfigVersion ? 1 : 0) << version;
        EXPECT_TRUE(CEventServer::IsRegistered(CEventServer::kCommand, 77, 1699));
    }
    CMemoryFile whole, cut;
    ASSERT_TRUE(jandy.WriteData(&whole, CSystem::kDataVersion));
    // Data that ends six bytes early must make ReadData() fail rather than pass with half-read
    // values.
    cut.Write(whole.GetData(), whole.GetLength() - 6);
    CJandyController restored(&def);
    EXPECT_FALSE(restored.ReadData(&cut, CSystem::kDataVersion));
}

TEST_F(JandyUnit, TheNamesTheDropListAndTheCircuitTypes) {
    CQMMSG names(0, 0);
    // Asks for ten names from index 18; with 21 names in all, 18, 19 and 20 are left, hence 3. A
    // start beyond the end, 40 below, gives an empty list.
    jandy.GetCircuitNames(&names, 18, 10);
    names.ResetRead();
    EXPECT_EQ(names.X_GetInt(), 3);
    CQMString name;
    names.GetString(name);
    EXPECT_TRUE(name == "Pump Low Speed");
    CQMMSG none(0, 0);
    jandy.GetCircuitNames(&none, 40, 2);
    none.ResetRead();
    EXPECT_EQ(none.X_GetInt(), 0);
    EXPECT_EQ(jandy.NCircuitNames(), 21);
    CQMMSG list(0, 0);
    jandy.LoadConfigDropList(&list);
    list.ResetRead();
    EXPECT_EQ(list.X_GetInt(), 0);
    EXPECT_EQ(list.X_GetInt(), 2);
    list.GetString(name);
    EXPECT_TRUE(name == "Single Pump System");
    // Walks types 0 to 19, so a type added to or dropped from the supported ones shows up: 9 to 12
    // and 16 are refused, the other fifteen accepted.
    for (int type = 0; type <= 19; ++type)
        EXPECT_EQ(jandy.HasCircuitType(type), !((type >= 9 && type <= 12) || type == 16)) << type;
    // With 21 names the last index is 20, so 21 is the first one refused.
    EXPECT_EQ(jandy.SetCustomName(21, CQMString("x")), 0);
}

}  // namespace
