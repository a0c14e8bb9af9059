// The reply parser and the line cutter: status lines as the thermostats send them.
#include <algorithm>

#include "drivers/rcsdrv/tests/rcsfixture.h"
#include "varkel/climate/hvacserver.h"

namespace {

using qmtest::RCSTest;

// Feeds status lines straight into the interface, so each test decides exactly which bytes arrive
// and how they are split, and reads the outcome from the call log, the trace and the thermostats'
// state.
class RCSLinesTest : public RCSTest {
protected:
    // A poll sent to the thermostat, its reply awaited (the simulated one stays silent).
    void AwaitReplyFrom(int address) {
        // Both are silenced so that no simulated reply ends the wait or registers values of its
        // own. A test may have started only one of them, hence the check.
        for (int silent : {kTR16, kTR40})
            if (At(silent)) SetDevice(silent, [](auto& t) { t.silent = true; });
        // Polls go out in queue order. With both thermostats present, address 5 is reached only
        // after the two polls to 12 have timed out, which takes many turns; the bound of 100 keeps
        // a wait that never comes from hanging the test.
        for (int i = 0; i < 100 && !(bus->Waiting() && bus->AwaitedAddress() == address); ++i) {
            Advance(CRCSInterface::kSilenceMs);
            if (bus->HasCommand()) bus->ProcessCommand();
        }
        // The loop also ends when its turns run out, so both conditions are checked again.
        ASSERT_TRUE(bus->Waiting());
        ASSERT_EQ(bus->AwaitedAddress(), address);
    }
    // Builds the log entry as the core writes it, with the component's ID in place of the address:
    // 71 degrees gives "(ID, 71F)" after the call's name.
    std::string Temp(const char* call, int address, int degrees) {
        return std::string(call) + "(" + std::to_string(Id(address)) + ", " + std::to_string(degrees) + "F)";
    }
};

// In heat mode the TR16's single set point registers as the heat set point only, and the reply
// clears the awaited address to 0.
TEST_F(RCSLinesTest, ATR16StatusLineRegistersItsStateAndEndsTheWait) {
    Start({{kTR16, false}});
    AwaitReplyFrom(kTR16);
    const int id = Id(kTR16);
    Feed("A=0 O=12 T=71 SP=70 M=H FM=0 SC=1\r");
    EXPECT_FALSE(bus->Waiting());
    EXPECT_EQ(bus->AwaitedAddress(), 0);
    EXPECT_TRUE(CCallLog::Contains(Temp("RegisterRoomTemp", kTR16, 71)));
    EXPECT_TRUE(CCallLog::Contains(Temp("RegisterHeatSetpoint", kTR16, 70)));
    EXPECT_FALSE(CCallLog::Contains(Temp("RegisterCoolSetpoint", kTR16, 70)));
    EXPECT_TRUE(CCallLog::Contains(Call("RegisterHVACState", id, 1)));
    EXPECT_TRUE(CCallLog::Contains(Call("RegisterFanState", id, 0)));
    EXPECT_TRUE(Traced("Rx: A=0 O=12 T=71 SP=70 M=H FM=0 SC=1"));
    // In auto the one set point is both; without the mode it is not taken.
    Feed("A=0 O=12 SP=72 M=A\rA=0 O=12 SP=74\r");
    EXPECT_TRUE(CCallLog::Contains(Temp("RegisterHeatSetpoint", kTR16, 72)));
    EXPECT_TRUE(CCallLog::Contains(Temp("RegisterCoolSetpoint", kTR16, 72)));
    EXPECT_FALSE(CCallLog::Contains(Temp("RegisterHeatSetpoint", kTR16, 74)));
    // Still auto from the first of the two lines, as the second carried no mode.
    EXPECT_EQ(At(kTR16)->GetState().hvacState, 4);
}

TEST_F(RCSLinesTest, ATR40StatusLineRegistersItsFieldsWhereverTheyStand) {
    Start({{kTR40, true}});
    const int id = Id(kTR40);
    // Each case names calls that must appear and calls that must not. A heat relay at any stage
    // counts as on, but "H2A=1" without H1A registers nothing. Two stages at 2147483647 must still
    // register 1, though their plain sum would overflow an int. A sixteen-digit temperature is too
    // long for the field lookup and is not registered.
    const struct {
        const char* line;
        std::vector<std::string> calls;
        std::vector<std::string> notCalls;
    } cases[] = {
        {"A=0 O=5 OT=80 T=72", {Temp("RegisterRoomTemp", kTR40, 72)}, {Temp("RegisterRoomTemp", kTR40, 80)}},
        {"A=0,O=5,OA=40,SPH=66,SPC=79,M=C",
         {Temp("RegisterOutsideTempSensor", kTR40, 40), Temp("RegisterHeatSetpoint", kTR40, 66), Temp("RegisterCoolSetpoint", kTR40, 79),
          Call("RegisterHVACState", id, 3)},
         {}},
        {"A=0 O=5 FM=1 M=A", {Call("RegisterFanState", id, 1), Call("RegisterHVACState", id, 4)}, {}},
        {"A=0 O=5 M=O FM=0", {Call("RegisterHVACState", id, 0), Call("RegisterFanState", id, 0)}, {}},
        {"A=0 O=5 M=X", {}, {"RegisterHVACState("}},
        {"A=0 O=5 H1A=0 H2A=0 H3A=1 C1A=0 C2A=0 FA=0",
         {Call("RegisterHeatRelayOn", id, 1), Call("RegisterCoolRelayOn", id, 0), Call("RegisterFanRelayOn", id, 0)}, {}},
        {"A=0 O=5 C1A=0 C2A=1 FA=1", {Call("RegisterCoolRelayOn", id, 1), Call("RegisterFanRelayOn", id, 1)}, {"RegisterHeatRelayOn("}},
        {"A=0 O=5 H2A=1", {}, {"RegisterHeatRelayOn("}},
        {"A=0 O=5 H1A=2147483647 H2A=2147483647", {Call("RegisterHeatRelayOn", id, 1)}, {}},
        {"A=0 O=5 T=1234567890123456", {}, {"RegisterRoomTemp("}},
    };
    for (const auto& c : cases) {
        // Cleared for each case, or a call logged by an earlier line could satisfy or spoil this
        // one.
        CCallLog::Clear();
        Feed(std::string(c.line) + "\r");
        for (const std::string& call : c.calls) EXPECT_TRUE(CCallLog::Contains(call)) << c.line << ": " << call;
        for (const std::string& call : c.notCalls) EXPECT_FALSE(CCallLog::Contains(call)) << c.line << ": " << call;
    }
    EXPECT_EQ(CCallLog::Count("AssertWrap("), 0);
}

TEST_F(RCSLinesTest, AnInvalidModeLosesTheThermostatCountsAnErrorAndTheLineStillApplies) {
    Start();
    for (int address : {kTR16, kTR40}) {
        CCallLog::Clear();
        // The error counter runs on through the test, so each thermostat is measured from its own
        // starting value.
        const int errors = ReceiveErrors();
        Feed("A=0 O=" + std::to_string(address) + " SP=70 M=I FM=1\r");
        EXPECT_EQ(At(address)->GetState().hvacState, 5) << address;
        EXPECT_EQ(ReceiveErrors(), errors + 1) << address;
        EXPECT_TRUE(CCallLog::Contains(Call("RegisterFanState", Id(address), 1))) << address;
        EXPECT_FALSE(At(address)->SetpointValid()) << address;
    }
    EXPECT_TRUE(Traced(". mode INVALID"));
    // Until the core takes a set point again, the TR16's reported one is not.
    Feed("A=0 O=12 SP=66 M=H\r");
    // A valid mode brings the thermostat back at once, while its set point stays untrusted.
    EXPECT_EQ(At(kTR16)->GetState().hvacState, 1);
    EXPECT_FALSE(CCallLog::Contains(Temp("RegisterHeatSetpoint", kTR16, 66)));
}

TEST_F(RCSLinesTest, ScheduleControlRegistersRunAndTheHousesDefaultHold) {
    Start({{kTR40, true}});
    CHVACServer::SetDefaultTempMode(3);
    // Given in minutes and held in seconds: 30 becomes the 1800 expected below.
    CHVACServer::SetDefaultTempTime(30);
    const int id = Id(kTR40);
    Advance(CRCSTStat::kReportHoldOffMs);
    Feed("A=0 O=5 SC=0\r");
    EXPECT_EQ(At(kTR40)->TempHoldTime(), 1800);
    EXPECT_TRUE(CCallLog::Contains(Call("RegisterProgramState", id, 3)));
    // The thermostat's own hold is answered with the schedule control that keeps it.
    EXPECT_EQ(Queued().back(), "A=5,SC=0\r");
    Advance(CRCSTStat::kReportHoldOffMs);
    // Emptied so that the hold registered above cannot be mistaken for a second one.
    CCallLog::Clear();
    Feed("A=0 O=5 SC=0\r");  // held already
    EXPECT_FALSE(CCallLog::Contains("RegisterProgramState("));
    Feed("A=0 O=5 SC=1\r");
    EXPECT_TRUE(CCallLog::Contains(Call("RegisterProgramState", id, 0)));
    EXPECT_EQ(Queued().back(), "A=5,SC=1\r");
    // These settings are static and outlive the test, so 1 and 60 are put in place for whatever
    // runs next in this process.
    CHVACServer::SetDefaultTempMode(1);
    CHVACServer::SetDefaultTempTime(60);
}

TEST_F(RCSLinesTest, LinesAreCutAtCarriageReturnsAndBadOnesCountReceiveErrors) {
    Start();
    // Address 5 is awaited on purpose, while the lines fed next come from 12.
    AwaitReplyFrom(kTR40);
    // Two in one read, in order; the rest waits for its CR, a line feed staying part of it.
    Feed("A=0 O=12 T=70\rA=0 O=12 T=71\rA=0 O=12 T=7");
    std::vector<std::string> temps;
    for (const std::string& entry : CCallLog::Entries())
        if (entry.rfind("RegisterRoomTemp(", 0) == 0) temps.push_back(entry);
    // Comparing the whole list proves the order and also that the unfinished "T=7" was not
    // registered as 7 degrees.
    EXPECT_EQ(temps, (std::vector<std::string>{Temp("RegisterRoomTemp", kTR16, 70), Temp("RegisterRoomTemp", kTR16, 71)}));
    // "A=0 O=12 T=7" is 12 characters long.
    EXPECT_EQ(bus->NHeld(), 12);
    // A reply from another thermostat ends the wait too, but clears only its own count.
    EXPECT_FALSE(bus->Waiting());
    Feed("3\r\n");
    EXPECT_TRUE(CCallLog::Contains(Temp("RegisterRoomTemp", kTR16, 73)));
    // The CR completes "T=73"; the one byte held is the line feed after it.
    EXPECT_EQ(bus->NHeld(), 1);

    const int errors = ReceiveErrors();
    // The first CR closes a line made of that line feed alone. It has no originator, nor has "A=0
    // T=70", and 99 is unknown: three errors, two of them for the missing originator.
    Feed("\rA=0 T=70\rA=0 O=99 T=70\r");
    EXPECT_EQ(ReceiveErrors(), errors + 3);
    EXPECT_EQ(TraceCount("ERROR: No Originator Code"), 2);
    EXPECT_TRUE(Traced("ERROR: Unknown TStat ID (99)"));

    // 1100 bytes while 10 are held: the held ones go, the first 1024 new ones stay.
    Feed("A=0 O=12 T");
    ASSERT_EQ(bus->NHeld(), 10);
    Feed(std::string(1100, 'x'));
    EXPECT_TRUE(Traced("Warning: Buffer Overflow"));
    // Of the 1100 new bytes the last 76 are lost.
    EXPECT_EQ(bus->NHeld(), 1024);
    // The leading CR ends the run of x's, so the status line after it is read normally and leaves
    // the buffer empty.
    Feed("\rA=0 O=12 T=75\r");
    EXPECT_TRUE(CCallLog::Contains(Temp("RegisterRoomTemp", kTR16, 75)));
    EXPECT_EQ(bus->NHeld(), 0);
}

}  // namespace
