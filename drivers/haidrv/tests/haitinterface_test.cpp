// The stand-alone thermostat network on the simulated thermostats' line: the search, the polls,
// the clock and outside temperature, the thermostats' commands, time-outs and bad replies.
#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "drivers/haidrv/haitinterface.h"
#include "drivers/haidrv/haitstat.h"
#include "drivers/haidrv/sim/haitstatsimulator.h"
#include "platform/clock.h"
#include "tests/support/plugincoretest.h"
#include "tests/support/takenlines.h"
#include "varkel/climate/hvacserver.h"
#include "varkel/links/bridge.h"
#include "varkel/panels/climaterecords.h"
#include "varkel/runtime/calllog.h"

namespace {

using V = std::vector<std::string>;

class HAITNetworkTest : public qmtest::PluginCoreTest {
protected:
    // The core stops here, while the simulator it talks to still exists; the fixture's members are
    // destroyed only afterwards.
    void TearDown() override { StopCore(); }

    // The thermostats at these addresses on the line; the house file names those in `house` as
    // "T<address>" and asks for a search when `reset`.
    void Start(const std::vector<int>& onLine, const std::vector<int>& house, bool reset) {
        {
            // The inner block lets go of the simulator's lock before the house is loaded and
            // starts using the line.
            auto lock = sim.Lock();
            for (int address : onLine) sim.Add(address);
        }
        std::string components;
        for (int address : house)
            components += (components.empty() ? "" : ", ") + std::string(R"({ "name": "T)") + std::to_string(address) +
                          R"(", "type": 2003, "link": "TStats", "address": )" + std::to_string(address) + " }";
        ASSERT_TRUE(sim.IsOpen());
        ASSERT_TRUE(LoadHouse(QM_HAIDRV_PLUGIN, R"({ "trace": true, "ports": { "COM1": ")" + sim.DevicePath() + R"(" },
  "links": [ { "name": "TStats", "interface": 5, "serial": { "port": "COM1" }, "trace": true, "reset": )" + (reset ? "true" : "false") +
                                                    R"( } ], "components": [ )" + components + " ] }"));
        Bind();
    }
    // Separate from Start because a restart loads the house again: the link has to be looked up
    // anew, and thermostat pointers fetched anew through At().
    void Bind() {
        network = dynamic_cast<CHAITInterface*>(system->LinkByName("TStats"));
        ASSERT_NE(network, nullptr);
        system->StartStepping();
    }
    CHAITStat* At(int address) { return network->ThermostatByAddress(address); }
    // Comm and idle passes until done() holds. With nothing out the fake clock moves on to the
    // next poll; a request the line took and left unanswered for a while is given up.
    bool Drive(const std::function<bool()>& done, int passes = 20000) {
        // Counts the passes spent on a request that the line has taken but not answered. It starts
        // again whenever nothing is awaited or a time-out has been forced.
        int waited = 0;
        for (int i = 0; i < passes; ++i) {
            system->CommPass();
            system->IdlePass();
            if (done()) return true;
            if (!network->AwaitingReply()) {
                // Time moves only when the queue is empty too, so a waiting request goes out
                // before the next poll falls due.
                if (network->Queued().empty()) Advance(250);
                waited = 0;
            } else if (AllTaken() && ++waited >= 50) {
                // Just past the reply limit, so a later idle pass sees the time-out. Fifty passes
                // of at least half a millisecond give the simulator real time to answer first.
                Advance(CHAITInterface::kReplyMs + 1);
                waited = 0;
            }
            // This is real time, for the line to carry bytes; the fake clock does not move with
            // it. At the default of 20000 passes, Drive gives up after ten seconds or more.
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        return false;
    }
    bool Settle() { return Drive([&] { return !network->AwaitingReply() && network->Queued().empty(); }); }
    // Compares what the simulator has taken with what the link has sent. Without it, Drive could
    // time out a request that is still on its way.
    bool AllTaken() {
        auto lock = sim.Lock();
        return static_cast<int>(sim.Lines().size()) >= network->CommThread()->GetStatistics().nSends;
    }
    // The clock's register writes among the lines taken since the last Taken().
    V ClockLines() {
        V lines;
        // The lines keep the order they were sent in, which the tests rely on. The trailing space
        // in each prefix ends the register number, so a line matches one prefix at most.
        for (const std::string& line : taken.Lines())
            for (const char* reg : {"3 1 58 ", "3 1 67 ", "3 1 66 ", "3 1 65 "})
                if (line.rfind(reg, 0) == 0) lines.push_back(line);
        return lines;
    }
    int ReceiveErrors() { return network->CommThread()->GetStatistics().nReceiveErrors; }
    std::uint8_t Register(int address, int reg) {
        auto lock = sim.Lock();
        return sim.thermostats[address][reg];
    }
    static std::string Progress(int percent, const std::string& text) { return "BroadcastConfigUpdate(" + std::to_string(percent) + ", " + text + ", 0)"; }
    static CTemp F(int degrees) { return CTemp(CTemp::kFahrenheit, degrees, 0); }

    qmtest::HAITStatNetworkSimulator sim;
    // Built on sim, so it has to be declared after it.
    qmtest::TakenLines<qmtest::HAITStatNetworkSimulator> taken{sim};
    CHAITInterface* network = nullptr;
};

TEST_F(HAITNetworkTest, TheSearchAddsTheThermostatsThatAnswerRestartsOnceAndTheyArePolledAndKept) {
    Start({2, 7}, {}, true);
    ASSERT_TRUE(Drive([&] { return network->SearchAddress() == 0; })) << TraceLog();
    // Each address gets one request of kind 2 and no second try, whether or not a thermostat is
    // there.
    for (int address = 1; address <= 32; ++address) EXPECT_EQ(taken.Count(std::to_string(address) + " 2"), 1) << address;
    EXPECT_TRUE(CCallLog::Contains("AddNewComponent(4, 2003, Thermostat:ID2, 1)"));
    EXPECT_TRUE(CCallLog::Contains("AddNewComponent(4, 2003, Thermostat:ID7, 1)"));
    EXPECT_EQ(CCallLog::Count("AddNewComponent("), 2);
    // The percentage is taken of 127 with whole-number division, though the search ends at 32:
    // address 2 gives 1 and address 32 gives 25. The final 100 is therefore a jump.
    EXPECT_TRUE(CCallLog::Contains(Progress(2 * 100 / 127, "Searching: ID 2")));
    EXPECT_TRUE(CCallLog::Contains(Progress(32 * 100 / 127, "Searching: ID 32")));
    EXPECT_TRUE(CCallLog::Contains(Progress(100, "")));
    // One more pass before counting, so that a restart asked for a second time would show.
    system->IdlePass();
    EXPECT_EQ(CCallLog::Count("OnSystemExit(0)"), 1);
    EXPECT_EQ(CCallLog::Count("OnSystemInit()"), 1);

    // After the restart the house holds them on the line, and each is polled: group 1, group 2
    // and its relays.
    ASSERT_TRUE(RestartHouse());
    Bind();
    ASSERT_NE(At(2), nullptr);
    ASSERT_NE(At(7), nullptr);
    EXPECT_TRUE(At(7)->Name() == "Thermostat:ID7");
    // They are the thermostats the panels are served.
    const std::vector<CHVACSystem*> served = climaterecords::Thermostats();
    EXPECT_EQ(std::count(served.begin(), served.end(), At(2)) + std::count(served.begin(), served.end(), At(7)), 2);
    // The search has already sent "2 2" and "7 2"; those lines are taken away so that only polls
    // made after the restart count.
    taken.Taken();
    ASSERT_TRUE(Drive([&] { return At(2)->GetState().hvacState == 1 && At(7)->GetState().roomTemp.IsValid(); })) << TraceLog();
    ASSERT_TRUE(Drive([&] {
        const V lines = taken.Lines();
        return std::find(lines.begin(), lines.end(), "7 0 72 1") != lines.end();
    }));
    for (const char* line : {"2 2", "2 3", "2 0 72 1", "7 2", "7 3"}) EXPECT_GE(taken.Count(line), 1) << line;
    const CHVACState state = At(2)->GetState();
    EXPECT_EQ(state.roomTemp.T(CTemp::kFahrenheit, 0), 72);
    EXPECT_EQ(state.heatSetpoint.T(CTemp::kFahrenheit, 0), 68);
    EXPECT_EQ(state.coolSetpoint.T(CTemp::kFahrenheit, 0), 76);
    // Humidity comes with another reply than the temperatures, so it needs its own wait.
    ASSERT_TRUE(Drive([&] { return At(2)->Humidity() == 45; }));
    EXPECT_EQ(At(2)->HumidSP(), 35);
    EXPECT_EQ(At(2)->DehumidSP(), 55);
    EXPECT_TRUE(Traced(". TStat(2) Group 1 data"));
    EXPECT_TRUE(Traced(". TStat(7) Register 72= 0"));
}

TEST_F(HAITNetworkTest, TheThermostatsCommandsAreRegisterWritesAndTheClockGoesOnConnectAndEveryTenMinutes) {
    // The fields run year, month, day of week, day, then the time: the 5 is Friday, not the date,
    // and is what register 58 gets. It is set before Start because the clock is written on
    // connect.
    clock.SetLocalTime({2026, 12, 5, 18, 14, 30, 45, 0});
    Start({3}, {3}, false);
    // On connect: day of week, hours, minutes, seconds.
    ASSERT_TRUE(Drive([&] { return ClockLines().size() == 4; }));
    V clock = ClockLines();
    EXPECT_EQ(V(clock.begin(), clock.begin() + 3), (V{"3 1 58 5", "3 1 67 14", "3 1 66 30"}));
    // Only the register is compared, since Drive may have moved the fake clock on past second 45.
    EXPECT_EQ(clock[3].rfind("3 1 65 ", 0), 0u);
    taken.Taken();
    CHAITStat* t3 = At(3);
    ASSERT_NE(t3, nullptr);
    ASSERT_TRUE(Drive([&] { return t3->GetState().hvacState == 1; }));
    EXPECT_NE(t3->HVACFlags() & CHAITStat::kStandAloneFlag, 0);
    // Temperatures go out as twice the Celsius degrees plus 40: 0 F is -17.8 C, giving 44. 130 F
    // would give 189 but is held to 180, which is 50 C. Humidity is held to 100 in the same way.
    // State 3 is written as 2, and a set point that is already in force succeeds without a write.
    const struct {
        std::function<int()> call;
        int result;
        V lines;
    } kCases[] = {
        {[&] { return t3->SetHVACState(3); }, 1, {"3 1 61 2"}},
        {[&] { return t3->CoolSetpoint(F(130)); }, 1, {"3 1 59 180"}},
        {[&] { return t3->HeatSetpoint(F(0)); }, 1, {"3 1 60 44"}},
        {[&] { return t3->SetFanState(1); }, 1, {"3 1 62 1"}},
        {[&] { return t3->SetProgramState(CHVACState::kPermanentHold); }, 1, {"3 1 63 255"}},
        {[&] { return t3->HumidSetpoint(140); }, 1, {"3 1 134 100"}},
        {[&] { return t3->DehumidSetpoint(50); }, 1, {"3 1 135 50"}},
        {[&] { return t3->DehumidSetpoint(50); }, 1, {}},
    };
    for (const auto& c : kCases) {
        // Earlier writes have to be off the queue before the lines are emptied, or they would be
        // counted for this case.
        ASSERT_TRUE(Settle());
        taken.Taken();
        EXPECT_EQ(c.call(), c.result);
        ASSERT_TRUE(Settle());
        V writes;
        // Polls go on during the wait, so only lines of kind 1 to address 3, the register writes,
        // are kept.
        for (const std::string& line : taken.Lines())
            if (line.rfind("3 1 ", 0) == 0) writes.push_back(line);
        EXPECT_EQ(writes, c.lines) << (c.lines.empty() ? "" : c.lines[0]);
    }
    EXPECT_EQ(Register(3, 61), 2);
    // And again ten minutes on.
    taken.Taken();
    Advance(CHAITInterface::kClockMs + 1);
    ASSERT_TRUE(Drive([&] { return ClockLines().size() == 4; }));
    clock = ClockLines();
    // Ten minutes after 14:30 it is still the same day, so the day can be compared exactly; the
    // other values depend on how far Drive moved the clock.
    EXPECT_EQ(clock[0], "3 1 58 5");
    EXPECT_EQ(clock[1].rfind("3 1 67 ", 0), 0u);
    EXPECT_EQ(clock[2].rfind("3 1 66 ", 0), 0u);
    EXPECT_EQ(clock[3].rfind("3 1 65 ", 0), 0u);
}

TEST_F(HAITNetworkTest, TheOutsideTemperatureGoesAtMostEveryTenSecondsAndNeverAs255) {
    Start({3}, {3}, false);
    ASSERT_TRUE(Drive([&] { return At(3)->GetState().hvacState == 1; }));
    // None known: nothing written.
    ASSERT_TRUE(Drive([&] { return taken.Count("3 2") >= 3; }));
    EXPECT_EQ(Register(3, 68), 0);
    CHVACServer::RegisterOutsideTemp(F(50), 999);
    ASSERT_TRUE(Drive([&] { return Register(3, 68) != 0; }));
    // 50 F is 10 C, and (10 + 40) * 2 = 100.
    EXPECT_EQ(Register(3, 68), 100);
    // Polled again and again within 10 s, it is written once.
    const int writes = taken.Count("3 1 68 100");
    const std::uint32_t start = platform::TickCount();
    // Drive moves the fake clock on in steps, with polls in between. Five seconds stays inside the
    // ten-second limit, so no second write may appear. The unsigned difference holds even if the
    // tick count wraps.
    ASSERT_TRUE(Drive([&] { return platform::TickCount() - start >= 5000; }));
    EXPECT_EQ(taken.Count("3 1 68 100"), writes);
    CHVACServer::RegisterOutsideTemp(F(255), 999);
    const int polls = taken.Count("3 2");
    // Six more polls give a wrong write the chance to happen; the register must still hold the 100
    // from before.
    ASSERT_TRUE(Drive([&] { return taken.Count("3 2") >= polls + 6; }));
    EXPECT_EQ(Register(3, 68), 100);
}

TEST_F(HAITNetworkTest, FiveTimeOutsInARowLoseEveryThermostatAndTheQueueKeepsFifty) {
    Start({3, 4}, {3, 4}, false);
    ASSERT_TRUE(Drive([&] { return At(3)->GetState().hvacState == 1 && At(4)->GetState().hvacState == 1; }));
    {
        auto lock = sim.Lock();
        sim.silent = true;
    }
    for (int timeout = 1; timeout <= 5; ++timeout) {
        // Checked before each time-out, so four in a row must not yet lose the thermostat.
        EXPECT_EQ(At(3)->GetState().hvacState, 1) << timeout;
        // Returns as soon as a request is out, before Drive could time it out itself, so each turn
        // of the loop makes exactly one time-out.
        ASSERT_TRUE(Drive([&] { return network->AwaitingReply(); }));
        Advance(CHAITInterface::kReplyMs + 1);
        system->IdlePass();
    }
    EXPECT_TRUE(Traced("ERROR: Timeout waiting for response"));
    EXPECT_EQ(At(3)->GetState().hvacState, CHVACSystem::kLost);
    // The run is counted for the line as a whole: five time-outs lose both thermostats, not five
    // for each.
    EXPECT_EQ(At(4)->GetState().hvacState, CHVACSystem::kLost);

    // No pass runs in this loop, so nothing leaves the queue by being sent. Sixty writes into
    // fifty places push out the oldest, values 0 to 9, and writes to the same register are not
    // merged.
    for (int value = 0; value < 60; ++value) network->WriteRegister(3, 63, value);
    const std::vector<std::vector<std::uint8_t>> queued = network->Queued();
    ASSERT_EQ(queued.size(), 50u);
    EXPECT_EQ(queued.front(), HAITFrame(3, CHAITInterface::kWrite, {63, 10}));
    EXPECT_EQ(queued.back(), HAITFrame(3, CHAITInterface::kWrite, {63, 59}));
}

TEST_F(HAITNetworkTest, RepliesFromAnotherAddressStrayBytesAndBadSumsAreDropped) {
    Start({4, 5}, {4, 5}, false);
    ASSERT_TRUE(Drive([&] { return At(4)->GetState().hvacState == 1 && At(5)->GetState().hvacState == 1; }));
    // Nothing may be in flight when the simulator is changed, or a reply to an earlier request
    // could blur the counts.
    ASSERT_TRUE(Settle());
    // Address 5 answers what was asked of 4: neither takes it.
    {
        auto lock = sim.Lock();
        // A mode change that 4 has not reported yet: if 5 took the misaddressed reply, its state
        // would turn from 1 to 3.
        sim.thermostats[4][61] = 2;
        sim.answerAs = {4, 5};
    }
    const int errors = ReceiveErrors();
    ASSERT_TRUE(Drive([&] { return Traced("Reply from address 5 to a request of address 4 dropped"); }));
    EXPECT_EQ(At(5)->GetState().hvacState, 1);
    // The dropped reply counts as one receive error.
    EXPECT_EQ(ReceiveErrors(), errors + 1);
    // Stray bytes before a reply are dropped and the reply is taken.
    {
        auto lock = sim.Lock();
        sim.strayBytes = 3;
    }
    ASSERT_TRUE(Drive([&] { return Traced("Warning: Incoming Data Misalignment"); }));
    // State 3 can only come from register 61 as set above, so the reply behind the stray bytes was
    // really read.
    ASSERT_TRUE(Drive([&] { return At(4)->GetState().hvacState == 3; }));
    {
        auto lock = sim.Lock();
        sim.spoilNextSum = true;
    }
    ASSERT_TRUE(Drive([&] { return Traced("CheckSum Error"); }));
    // A reply with nothing asked is reported and goes nowhere.
    ASSERT_TRUE(Settle());
    // A group 1 reply full of zeros, handed straight to the link. Had it been taken, the state
    // would fall from 3 to 0. Settle comes first because the link must have nothing outstanding
    // for this to count as unasked.
    const std::string reply = qmtest::HAITStatNetworkSimulator::Reply(4, 2, {0, 0, 0, 0, 0, 0});
    network->ProcessIncomingData(reinterpret_cast<const std::uint8_t*>(reply.data()), static_cast<int>(reply.size()));
    EXPECT_TRUE(Asserted(".\\haiti.cpp", 646));
    EXPECT_EQ(At(4)->GetState().hvacState, 3);
}

TEST_F(HAITNetworkTest, RelayValuesGiveHeatCoolFanAndAHeatPumpsEmergencyHeat) {
    Start({3}, {3}, false);
    CHAITStat* t3 = At(3);
    ASSERT_NE(t3, nullptr);
    // The same 0x0A is read by context: it is emergency heat only for a heat pump in state 2, and
    // ordinary heat for a conventional system or a heat pump in state 1. The fan is on in all
    // three.
    const struct {
        std::uint8_t value;
        bool heatPump;
        int mode;
        int heat, cool, fan, eheat;
    } kCases[] = {
        {0x15, false, 1, 1, 0, 0, 0},
        {0x14, false, 3, 0, 1, 0, 0},
        {0x0A, true, 2, 0, 0, 1, 1},
        {0x0A, false, 2, 1, 0, 1, 0},
        {0x0A, true, 1, 1, 0, 1, 0},
        {0x00, false, 0, 0, 0, 0, 0},
    };
    for (const auto& c : kCases) {
        // The equipment type and the state are set before Relays because the value is judged
        // against them. No passes run in this loop, so no poll can overwrite either.
        t3->SetConfigDropList(c.heatPump ? 1 : 0);
        t3->RegisterHVACState(c.mode);
        t3->Relays(c.value);
        const CHVACState state = t3->GetState();
        // The cast makes a failure print a number; a std::uint8_t would be printed as a character.
        EXPECT_EQ(state.heatRelayOn, c.heat) << int(c.value);
        EXPECT_EQ(state.coolRelayOn, c.cool) << int(c.value);
        EXPECT_EQ(state.fanRelayOn, c.fan) << int(c.value);
        EXPECT_EQ(state.eheatRelayOn, c.eheat) << int(c.value);
    }
}

}  // namespace
