// The interface's line cutter, line states, poll gap and time-outs, and what the thermostats'
// answers and commands do, on the simulated network.
#include "common/qmfile.h"
#include "drivers/aprilairedrv/tests/aprilairefixture.h"
#include "varkel/climate/hvacserver.h"
#include "varkel/runtime/calllog.h"

namespace {

using qmtest::AprilaireTest;

// Tests the network interface from both ends: bytes handed straight to it with Feed(), and lines
// exchanged with the simulated thermostats in comm passes. Tests that feed answers silence the
// simulator first, so that no answer of its own mixes with theirs. SendNext() puts a queued line
// out, and the next Feed() then counts as the answer to it. Results are read from the thermostats'
// state, the command queue and the call log. The log keeps growing, so a test clears it before the
// step whose calls it counts. Time moves only when a test advances the fake clock.
class AprilaireInterfaceTest : public AprilaireTest {
protected:
    // The house's thermostats on a network that stays silent: nothing answers what the test sends.
    void StartSilent() {
        // Start() has to come first, since SetDevice() dereferences the simulated thermostat that
        // Start() adds. A silent thermostat's lines are still recorded, so Count() and Lines() go
        // on working.
        Start();
        SetDevice(kHall, [](auto& t) { t.silent = true; });
        SetDevice(kDen, [](auto& t) { t.silent = true; });
    }
    // The next queued line goes out, as if the bus were free for it.
    void SendNext() {
        // Forcing the idle state skips the quiet time and forgets any line still waiting for its
        // answer; without it ProcessCommand() could leave the line in the queue.
        bus->SetLineState(CAprilaireInterface::kIdle);
        bus->ProcessCommand();
    }
    int Id(int address) { return At(address)->ID(); }
    // The call log names a thermostat by its component ID, not by its address on the network, so
    // the address is translated first. The thermostat must be in the house file.
    std::string Registered(const char* call, int address, int value) { return Call(call, Id(address), value); }
};

TEST_F(AprilaireInterfaceTest, TheLineCutterFindsTheLinesAndDropsWhatIsNoLine) {
    StartSilent();
    // Bytes before "S", and an "S" without its "N", are dropped; a line may come in pieces.
    Feed("xxSN3 T=72F\r");
    EXPECT_EQ(At(kHall)->GetState().roomTemp.T(0, 0), 72);
    // The first "S" is followed by "x" and goes; the second is the last byte so far and must be
    // kept until its "N" comes. The three pieces give "SN3 T=73F" and "SN12 T=70F", the second
    // line starting in the same piece that ends the first.
    Feed("SxS");
    Feed("N3 T=7");
    Feed("3F\rSN12 T=70F\r");
    EXPECT_EQ(At(kHall)->GetState().roomTemp.T(0, 0), 73);
    EXPECT_EQ(At(kDen)->GetState().roomTemp.T(0, 0), 70);
    // Three digits, or an address without its blank: ignored.
    CCallLog::Clear();
    // "SN" has no address at all, and "SN0" has one that no thermostat here uses.
    for (const char* line : {"SN003 T=60F\r", "SN3T=60F\r", "SN123 T=60F\r", "SN\r", "SN0 T=60F\r"}) Feed(line);
    EXPECT_EQ(CCallLog::Count("RegisterRoomTemp("), 0);
    // A buffer that reaches its capacity is emptied.
    Feed("SN3 T=");
    // Six bytes already wait, so this passes the capacity with no CR in sight. The line after it
    // must be read from a clean start, with none of the sevens in front of it.
    Feed(std::string(CAprilaireInterface::kReceiveCapacity, '7'));
    EXPECT_TRUE(Asserted("aprilairei", 547));
    Feed("SN3 T=75F\r");
    EXPECT_EQ(At(kHall)->GetState().roomTemp.T(0, 0), 75);
}

TEST_F(AprilaireInterfaceTest, AnswersRegisterWithTheThermostatsScale) {
    StartSilent();
    // Set by hand, so that the false expected at the end of the test is the work of the "C1=OFF"
    // answer.
    At(kHall)->SetDataValid(true);
    struct Case {
        const char* line;
        std::string expected;  // a call the answer makes; empty: none of the kind
        const char* kind;
    };
    // The rows with an empty expectation are answers that must be ignored: a temperature without
    // its scale letter, an outside temperature below zero, and a humidity of 0.
    const std::vector<Case> cases = {
        {"SN3 M=DEHUM\r", Registered("RegisterHVACState", kHall, 1), "RegisterHVACState("},
        {"SN3 M=HUMID\r", Registered("RegisterHVACState", kHall, 3), "RegisterHVACState("},
        {"SN3 M=EMHT\r", Registered("RegisterHVACState", kHall, 2), "RegisterHVACState("},
        {"SN3 F=CIRC\r", Registered("RegisterFanState", kHall, 5), "RegisterFanState("},
        {"SN3 T=72\r", "", "RegisterRoomTemp("},
        {"SN3 SH=68\r", "", "RegisterHeatSetpoint("},
        {"SN3 OT=-5F\r", "", "RegisterOutsideTempSensor("},
        {"SN3 OT=41F\r", "RegisterOutsideTempSensor(" + std::to_string(Id(kHall)) + ", 41F)", "RegisterOutsideTempSensor("},
        {"SN3 SHUM=40%\r", Registered("RegisterHumidSetpoint", kHall, 40), "RegisterHumidSetpoint("},
        {"SN3 SDEH=55%\r", Registered("RegisterDehumidSetpoint", kHall, 55), "RegisterDehumidSetpoint("},
        {"SN3 BIHUM=0\r", "", "RegisterHumidity("},
    };
    for (const Case& c : cases) {
        CCallLog::Clear();
        Feed(c.line);
        if (c.expected.empty()) EXPECT_EQ(CCallLog::Count(c.kind), 0) << c.line;
        else EXPECT_TRUE(CCallLog::Contains(c.expected)) << c.line;
    }
    // The outputs: '+' at 9 and 20 is a heat pump heating.
    CCallLog::Clear();
    // Positions count from 0 at the "H" of "HVAC=": five characters, four '-' at 5 to 8, '+' at 9,
    // ten '-' at 10 to 19, '+' at 20. A '+' at 9 alone would mean cooling, so the answer has to be
    // judged by both positions together.
    Feed("SN3 HVAC=" + std::string(4, '-') + "+" + std::string(10, '-') + "+" + std::string(2, '-') + "\r");
    EXPECT_TRUE(CCallLog::Contains(Registered("RegisterHeatRelayOn", kHall, 1)));
    EXPECT_TRUE(CCallLog::Contains(Registered("RegisterCoolRelayOn", kHall, 0)));
    EXPECT_TRUE(CCallLog::Contains(Registered("RegisterFanRelayOn", kHall, 0)));
    // A Celsius thermostat's temperatures.
    Feed("SN3 SCALE=C\r");
    Feed("SN3 T=22C\r");
    EXPECT_EQ(At(kHall)->GetState().roomTemp.T(CTemp::kCelsius, 0), 22);
    // "C1=" other than ON: the thermostat lost its settings and is queried whole again.
    Feed("SN3 C1=OFF\r");
    // 5 is the state a thermostat also gets when it goes offline.
    EXPECT_EQ(At(kHall)->GetState().hvacState, 5);
    EXPECT_FALSE(At(kHall)->DataValid());
}

TEST_F(AprilaireInterfaceTest, TheHumidityAndTheRemoteSensorsBecomeInputsOfTheirOwn) {
    StartSilent();
    Feed("SN3 BIHUM=45\r");
    const CNumericInput* humidity = At(kHall)->InputByUserData(CAprilaire::kHumidityInput);
    ASSERT_NE(humidity, nullptr);
    EXPECT_TRUE(humidity->Name() == "Hall Humidity");
    EXPECT_EQ(humidity->Value(), 45);
    EXPECT_EQ(At(kHall)->Humidity(), 45);
    Feed("SN3 R2S1=68F\r");
    // No scale letter, so the reading is dropped and no input is made for it; that is why the
    // lookup with 1 below finds nothing.
    Feed("SN3 R1S2=71\r");
    const CNumericInput* sensor = At(kHall)->InputByUserData(2);
    ASSERT_NE(sensor, nullptr);
    EXPECT_TRUE(sensor->Name() == "Hall Remote 2 Sensor 1");
    EXPECT_EQ(sensor->Value(), 68);
    EXPECT_EQ(At(kHall)->InputByUserData(1), nullptr);
    EXPECT_NE(sensor->ID(), humidity->ID());
}

// Data saved before version 115 gives the remote sensors their names from the table again; the
// humidity input, and data of later versions, keep what was saved.
TEST_F(AprilaireInterfaceTest, DataSavedBeforeVersion115RenamesTheRemoteSensors) {
    StartSilent();
    Feed("SN3 BIHUM=45\r");
    Feed("SN3 R2S1=68F\r");
    CAprilaire& hall = *At(kHall);
    // The last version that renames and the first that does not: 114 and 115. Both names are
    // changed at the start of each pass, because the first pass puts the sensor's table name back.
    for (const int version : {CAprilaire::kVersionSensorNames - 1, CAprilaire::kVersionSensorNames}) {
        hall.InputByUserData(2)->SetName(CQMString("Porch"));
        hall.InputByUserData(CAprilaire::kHumidityInput)->SetName(CQMString("Cellar"));
        {
            // This block ends the writing file's life before the same file is opened for reading.
            CQMFile file(u"\\hall.dat");
            ASSERT_TRUE(file.Open(CQMFile::kWrite));
            ASSERT_TRUE(hall.WriteData(&file, version));
        }
        // Taken after the saving, so that only notifications made while reading are counted: one
        // when a sensor is renamed, none otherwise.
        const int writes = CCallLog::Count("NotifyWrite()");
        CQMFile file(u"\\hall.dat");
        ASSERT_TRUE(file.Open(CQMFile::kRead));
        ASSERT_EQ(hall.ReadData(&file, version), 1) << version;
        const bool renamed = version < CAprilaire::kVersionSensorNames;
        EXPECT_TRUE(hall.InputByUserData(2)->Name() == (renamed ? "Hall Remote 2 Sensor 1" : "Porch")) << version;
        EXPECT_TRUE(hall.InputByUserData(CAprilaire::kHumidityInput)->Name() == "Cellar") << version;
        EXPECT_EQ(CCallLog::Count("NotifyWrite()") - writes, renamed ? 1 : 0) << version;
    }
}

TEST_F(AprilaireInterfaceTest, ASettingsEchoRegistersNothingAndTheSameAnswerToAQueryDoes) {
    StartSilent();
    // The thermostat must be known to stand at something other than 74, or the command below would
    // be no change and nothing would be queued.
    Feed("SN3 SC=76F\r");
    ASSERT_EQ(At(kHall)->CoolSetpoint(CTemp(0, 74, 0)), 1);
    SendNext();
    EXPECT_EQ(bus->CurrentCommand(), "SN3 SC=74");
    CCallLog::Clear();
    Feed("SN3 SC=74F\r");
    EXPECT_EQ(CCallLog::Count("RegisterCoolSetpoint("), 0);
    EXPECT_EQ(bus->LineState(), CAprilaireInterface::kAnswered);
    // With a query outstanding in place of the setting, the very same answer text is registered.
    bus->QueueThermostatCommand(kHall, "SC?", CAprilaireInterface::kCommandLine, 0);
    SendNext();
    Feed("SN3 SC=74F\r");
    EXPECT_TRUE(CCallLog::Contains("RegisterCoolSetpoint(" + std::to_string(Id(kHall)) + ", 74F)"));
    // The full query's last answer writes the state: the thermostat's data are valid.
    EXPECT_TRUE(At(kHall)->DataValid());
}

TEST_F(AprilaireInterfaceTest, CommandsGoOutOnlyForChangesAndOnlyTheLatestSetPointOfAKindWaits) {
    StartSilent();
    CAprilaire* hall = At(kHall);
    // Gives every setting a known value; the six commands that follow repeat these values, report
    // success and queue nothing.
    Feed("SN3 SH=68F\rSN3 SC=74F\rSN3 M=HEAT\rSN3 F=AUTO\rSN3 SHUM=40%\rSN3 SDEH=55%\r");
    EXPECT_EQ(hall->HeatSetpoint(CTemp(0, 68, 0)), 1);
    EXPECT_EQ(hall->CoolSetpoint(CTemp(0, 74, 0)), 1);
    EXPECT_EQ(hall->SetHVACState(1), 1);
    EXPECT_EQ(hall->SetFanState(0), 1);
    EXPECT_EQ(hall->HumidSetpoint(40), 1);
    EXPECT_EQ(hall->DehumidSetpoint(55), 1);
    EXPECT_TRUE(Queued().empty());
    EXPECT_EQ(hall->HeatSetpoint(CTemp(0, 66, 0)), 1);
    EXPECT_EQ(hall->SetHVACState(3), 1);
    EXPECT_EQ(hall->HeatSetpoint(CTemp(0, 65, 0)), 1);
    EXPECT_EQ(hall->SetFanState(1), 1);
    EXPECT_EQ(hall->HumidSetpoint(35), 1);
    EXPECT_EQ(hall->DehumidSetpoint(60), 1);
    EXPECT_EQ(hall->SetHVACState(4), 1);
    // The set point of 66 was queued first, but 65 removed it and joined at the end, behind "M=C".
    // Modes are not replaced in this way: "M=C" still goes out ahead of "M=A".
    EXPECT_EQ(Queued(), (std::vector<std::string>{"SN3 M=C", "SN3 SH=65", "SN3 F=ON", "SN3 SHUM=35", "SN3 SDEH=60", "SN3 M=A"}));
    EXPECT_EQ(hall->CommandStackEmpty(), 0);
    // A fan mode the core takes and the thermostat has not: an assertion, nothing queued.
    EXPECT_EQ(hall->SetFanState(3), 1);
    EXPECT_TRUE(Asserted("aprilaire", 633));
    EXPECT_EQ(Queued().size(), 6u);
}

TEST_F(AprilaireInterfaceTest, TheNextLineWaitsForTheBusAfterAPeerLineAndAfterAnAnswer) {
    StartSilent();
    bus->QueueThermostatCommand(kHall, "T?", CAprilaireInterface::kCommandLine, 0);
    bus->SetLineState(CAprilaireInterface::kPeerThermostatLine);
    Feed("SN3 x\r");
    // The wait must be longer than the quiet time, not equal to it: at exactly kPeerQuietMs the
    // line is still held, one millisecond later it may go. The same edge is checked for
    // kAnsweredQuietMs.
    Advance(CAprilaireInterface::kPeerQuietMs);
    EXPECT_EQ(bus->HasCommand(), 0);
    Advance(1);
    EXPECT_EQ(bus->HasCommand(), 1);
    bus->SetLineState(CAprilaireInterface::kAnswered);
    Feed("SN3 x\r");
    Advance(CAprilaireInterface::kAnsweredQuietMs);
    EXPECT_EQ(bus->HasCommand(), 0);
    Advance(1);
    EXPECT_EQ(bus->HasCommand(), 1);
}

TEST_F(AprilaireInterfaceTest, ThePollGapGrowsWithTheThermostats) {
    qmtest::AprilaireTest::Thermostats ten;
    for (int address = 1; address <= 10; ++address) ten.emplace_back(address, 8870);
    Start(ten);
    EXPECT_EQ(bus->PollGapMs(), 2650u);
    StopCore();
    // Load() changes only the house file; the simulator still holds all ten thermostats. The gap
    // therefore follows the thermostats the house knows, not those on the wire.
    Load(Entry("Hall", 8800, kHall), false);
    EXPECT_EQ(bus->PollGapMs(), 2000u);
}

TEST_F(AprilaireInterfaceTest, TwoPollsInARowThatTimeOutPutTheThermostatOfflineAndKeepTheUsersCommands) {
    Start({{kHall, 8800}});
    SetDevice(kHall, [](auto& t) { t.silent = true; });
    // The first poll: a full query, its first line unanswered.
    Advance(bus->PollGapMs());
    system->CommPass();
    ASSERT_TRUE(IsQueued("SN3 C1=ON"));
    ASSERT_TRUE(CommUntil([&] { return Count("SN3 CR=NORMAL") == 1; }));
    // Queued behind the poll's remaining lines, so it shows that clearing those after a time-out
    // picks them out and does not empty the whole queue.
    ASSERT_EQ(At(kHall)->HeatSetpoint(CTemp(0, 70, 0)), 1);
    const int id = At(kHall)->ID();
    // The first time-out: the thermostat is not reported offline yet.
    Advance(bus->PollGapMs());
    system->CommPass();
    EXPECT_FALSE(CCallLog::Contains("RegisterEvent(" + std::to_string(id) + ", 2315, 0)"));
    // The poll's own lines went; the user's set point stayed, and went out ahead of the next full
    // query.
    const std::vector<std::string> queued = Queued();
    ASSERT_FALSE(queued.empty());
    EXPECT_EQ(queued.front(), "SN3 CR=NORMAL");
    // Missing from the queue because it is already out, as the next check shows.
    EXPECT_EQ(std::count(queued.begin(), queued.end(), "SN3 SH=70"), 0);
    EXPECT_EQ(bus->CurrentCommand(), "SN3 SH=70");
    ASSERT_TRUE(CommUntil([&] { return Count("SN3 SH=70") == 1; }));
    // Still no answer, so this is the second time-out in a row, and now the event and state 5 are
    // due.
    Advance(bus->PollGapMs());
    system->CommPass();
    EXPECT_TRUE(CCallLog::Contains("RegisterEvent(" + std::to_string(id) + ", 2315, 0)"));
    EXPECT_EQ(At(kHall)->GetState().hvacState, 5);
    EXPECT_TRUE(Traced(".. Register NOT_OK, Offline"));
    EXPECT_GE(bus->CommThread()->GetStatistics().nReceiveErrors, 2);
}

TEST_F(AprilaireInterfaceTest, ALostLinkPutsEveryThermostatOfflineAndAReconnectionQueriesThemWhole) {
    Start();
    ASSERT_TRUE(Drive([&] { return DataOK(kHall) && DataOK(kDen); }));
    // Den is put offline beforehand, and the log cleared after it, to show that losing the link
    // raises the event only for a thermostat that was not offline yet.
    At(kDen)->RegisterHVACState(5);
    CCallLog::Clear();
    bus->Connected(0);
    EXPECT_TRUE(CCallLog::Contains("RegisterEvent(" + std::to_string(Id(kHall)) + ", 2315, 0)"));
    EXPECT_FALSE(CCallLog::Contains("RegisterEvent(" + std::to_string(Id(kDen)) + ", 2315, 0)"));
    EXPECT_EQ(At(kHall)->GetState().hvacState, 5);
    EXPECT_EQ(At(kDen)->GetState().hvacState, 5);
    bus->Connected(1);
    EXPECT_FALSE(At(kHall)->DataValid());
    // Without this mark, the "CR=NORMAL" of the query made at the start would satisfy the search
    // below, even if the reconnection had sent none.
    Taken();
    ASSERT_TRUE(Drive([&] { return DataOK(kHall); }));
    const std::vector<std::string> lines = Lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "SN3 CR=NORMAL"), lines.end());
    // The simulated thermostat is in HEAT, so the new query replaces the offline state 5 with 1.
    EXPECT_EQ(At(kHall)->GetState().hvacState, 1);
}

}  // namespace
