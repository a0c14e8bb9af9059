// The PowerLinc II end to end: the plug-in in a core of its own, the simulated interface on the line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drivers/x10drv/powerlinc.h"
#include "drivers/x10drv/sim/powerlincsimulator.h"
#include "drivers/x10drv/tests/x10linkfixture.h"
#include "varkel/runtime/calllog.h"

namespace {

using qmtest::PowerLincSimulator;
using Texts = std::vector<std::string>;

constexpr std::uint8_t kHouseA = 0x46;
constexpr std::uint8_t kUnit1 = 0x4C;

class PowerLinc : public qmtest::X10LinkTest<CPowerLincController, PowerLincSimulator> {
protected:
    // The interface hears 0x52 once the port is open.
    bool Start(const std::string& devices) {
        return LoadLink(devices) && CommUntil([&] { return Seen([&] { return sim.Stray() == "\x52"; }); });
    }
    Texts Commands() {
        return Seen([&] { return sim.Commands(); });
    }
    // Runs the link until every queued command is out and answered.
    bool Drain() {
        return CommUntil([&] {
            return link->CommandStackEmpty() && !link->WaitingForReady() && !link->WaitingForResponse();
        });
    }
    // Power-line traffic, handled once its line is traced.
    bool Hear(const std::string& line) {
        const int before = TraceCount("RX: ");
        return sim.Send(line) && PassUntil([&] { return TraceCount("RX: ") > before; });
    }
};

TEST_F(PowerLinc, EachCommandWaitsForTheReadyAnswerAndItsOwnAnswer) {
    ASSERT_TRUE(Start(""));
    link->X10On('A', 1);
    link->X10PresetDim('A', 1, 17);
    link->X10AllLightsOff('P');
    link->X10PresetDim('A', 1, 32);
    EXPECT_TRUE(CCallLog::Contains("AssertWrap(powerlinc, 653)"));
    ASSERT_TRUE(Drain());
    EXPECT_EQ(Commands(), (Texts{"63 46 4C 45 41", "63 46 4C 00 41", "63 48 57 00 41", "63 4C 41 00 41"}));
    EXPECT_EQ(Seen([&] { return sim.NReadyRequests(); }), 4);
    EXPECT_EQ(TraceCount("Sending RTS"), 4);
    EXPECT_EQ(link->CommThread()->GetStatistics().nBytesSent, 1 + 4 * (1 + 5));
}

TEST_F(PowerLinc, ABusyOrSilentInterfaceKeepsTheCommandQueued) {
    ASSERT_TRUE(Start(""));
    Seen([&] { sim.SetBusy(true); return 0; });
    link->X10On('A', 1);
    ASSERT_TRUE(CommUntil([&] { return Seen([&] { return sim.NReadyRequests(); }) >= 3; }));
    EXPECT_TRUE(Commands().empty());
    EXPECT_EQ(link->NQueued(), 1);
    Seen([&] {
        sim.SetBusy(false);
        sim.SetAnswering(false);
        return 0;
    });
    link->X10Off('A', 1);
    ASSERT_TRUE(CommUntil([&] { return Commands().size() == 1; }));
    clock.Advance(5000);
    Passes(30);
    EXPECT_EQ(Commands().size(), 1u);
    clock.Advance(1);
    ASSERT_TRUE(CommUntil([&] { return Commands().size() == 2; }));
    EXPECT_EQ(TraceCount("WARNING: Timeout Waiting for Response"), 1);
}

TEST_F(PowerLinc, HeardAddressesAndFunctionsReportTheDevices) {
    ASSERT_TRUE(Start(R"({ "type": 8001, "name": "Lamp", "address": "A_1" },
                          { "type": 8000, "name": "Hall", "address": "A_2" },
                          { "type": 8002, "name": "Keypad", "address": "E_5" })"));
    clock.Advance(11000);
    ASSERT_TRUE(Hear(std::string{'x', char(kHouseA), char(kUnit1), '\r'}));
    ASSERT_TRUE(Hear(std::string{'x', char(kHouseA), 'E', '\r'}));
    EXPECT_EQ(Device("Lamp")->QMState(), CLightingDevice::kOn);
    EXPECT_NE(TraceLog().find("Addressed A 1"), std::string::npos);
    EXPECT_NE(TraceLog().find("Dimmer Activated, Querying Level..."), std::string::npos);
    ASSERT_TRUE(Drain());
    // The keypad's status request came due meanwhile.
    EXPECT_EQ(Commands(), (Texts{"63 41 42 5F 41", "63 46 4C 5F 41"}));

    // Two lines in one chunk, handled in order: A2 addressed, then switched on and off.
    ASSERT_TRUE(Hear("x\x46\x5C\rx\x46" "E\r"));
    ASSERT_TRUE(PassUntil([&] { return Device("Hall")->QMState() == CLightingDevice::kOn; }));
    ASSERT_TRUE(Hear("x\x46\x5C\rx\x46G\r"));
    ASSERT_TRUE(PassUntil([&] { return Device("Hall")->QMState() == CLightingDevice::kOff; }));

    // House-wide, with nothing addressed; a house byte outside the table reaches nobody.
    ASSERT_TRUE(Hear("x\x46" "C\r"));
    EXPECT_EQ(Device("Hall")->QMState(), CLightingDevice::kOn);
    ASSERT_TRUE(Hear("x\x7F" "A\r"));
    EXPECT_EQ(Device("Hall")->QMState(), CLightingDevice::kOn);

    // A keypad's preset level names its button: level 4 is the keypad's 2.
    ASSERT_TRUE(Hear("x\x41\x42\r"));  // E5
    ASSERT_TRUE(Hear("x\x42U\r"));     // level letter of 4
    EXPECT_NE(TraceLog().find("Preset Lev : 04 -> 02"), std::string::npos);
    EXPECT_EQ(Device("Keypad")->QMState(), 102);
}

TEST_F(PowerLinc, AnExtendedDimGoesOutAsARawFrameThatTheDecoderReadsBack) {
    ASSERT_TRUE(Start(R"({ "type": 8001, "name": "Lamp", "address": "B_2" })"));
    CX10Device* lamp = Device("Lamp");
    EXPECT_EQ(link->DimDeviceTo(lamp, 50), 1);
    EXPECT_EQ(lamp->QMState(), 198);
    ASSERT_TRUE(Drain());
    const Texts raw = Seen([&] { return sim.RawCommands(); });
    ASSERT_EQ(raw.size(), 1u);
    // 68 bits: start code 1110, house B (1110), key 15 (01111), unit code 14 (1110), data 30,
    // command 3 and 1, six zeros; each code bit with its complement.
    EXPECT_EQ(raw[0], "80 0A EA 96 AA A5 5A A5 69 58 00 00");
    EXPECT_NE(TraceLog().find("BIN232 : 0101011101101001"), std::string::npos);

    clock.Advance(11000);
    const std::string bits("\xEA\x96\xAA\xA5\x5A\xA5\x69\x58\x00", 9);
    ASSERT_TRUE(Hear("e" + bits + "\r"));
    EXPECT_EQ(lamp->QMState(), 30 * 100 / 63 + 150);
    EXPECT_NE(TraceLog().find("HOUSE CODE B"), std::string::npos);
    ASSERT_TRUE(Hear("e\x55\r"));
    EXPECT_NE(TraceLog().find("Bad Start Code"), std::string::npos);
}

TEST_F(PowerLinc, OverlongLinesAreDroppedAndTheLinkGoesOn) {
    ASSERT_TRUE(Start(R"({ "type": 8000, "name": "Hall", "address": "A_1" })"));
    ASSERT_TRUE(sim.Send(std::string(200, 'x')));
    ASSERT_TRUE(sim.Send(std::string(100, 'x')));
    ASSERT_TRUE(PassUntil([&] { return CCallLog::Contains("AssertWrap(powerlinc, 384)"); }));
    ASSERT_TRUE(Hear("\r"));
    link->X10On('A', 1);
    ASSERT_TRUE(Drain());
    EXPECT_EQ(Commands(), Texts{"63 46 4C 45 41"});
}

}  // namespace
