// The LynX-10 end to end: the plug-in in a core of its own, the simulated interface on the line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drivers/x10drv/lynx10.h"
#include "drivers/x10drv/sim/lynx10simulator.h"
#include "drivers/x10drv/tests/x10linkfixture.h"
#include "varkel/runtime/calllog.h"

namespace {

using qmtest::Lynx10Simulator;

// Runs the LynX-10 controller against a simulated interface and checks the frames it sends, its
// handling of acknowledgements and what incoming reports do to the devices. Outgoing operations
// are queued and leave one at a time, the next waiting for an acknowledgement or a time-out; Drain
// works the queue off. Incoming payloads go through Hear, which returns once the report is traced.
// In both directions houses and units count from zero, so C2 is 02 01, and FF ends the list of
// units. Reports without units depend on the addressing report before them, so their order
// matters.
std::string Bytes(std::initializer_list<int> bytes) {
    std::string text;
    for (int b : bytes) text += static_cast<char>(b);
    return text;
}

class Lynx10 : public qmtest::X10LinkTest<CLynx10Controller, Lynx10Simulator> {
protected:
    // The interface hears 0x52 once the port is open.
    bool Start(const std::string& devices) {
        return LoadLink(devices) && CommUntil([&] { return Seen([&] { return sim.Stray() == "\x52"; }); });
    }
    std::vector<std::string> Payloads() {
        return Seen([&] { return sim.Payloads(); });
    }
    std::size_t NPackets() {
        return Seen([&] { return sim.Packets().size(); });
    }
    // Runs the link until every queued packet is out and acknowledged.
    bool Drain() {
        // An empty queue alone is not enough: the last packet has left it but may still be waiting
        // for its acknowledgement.
        return CommUntil([&] { return lynx->CommandStackEmpty() && !lynx->WaitingForAck(); });
    }
    // A power-line report from the interface, handled once its trace shows.
    bool Hear(const std::string& payload) {
        // The count is taken before sending, so an earlier report cannot satisfy the wait.
        const int before = TraceCount("LYNX10 X-10PACKET");
        return sim.Report(payload) && PassUntil([&] { return TraceCount("LYNX10 X-10PACKET") > before; });
    }

    // A reference, not a copy: it follows the fixture's link pointer when LoadLink sets it.
    CLynx10Controller*& lynx = link;
};

TEST_F(Lynx10, PacketsAreFramedWithSequenceAndSumOneAcknowledgementAtATime) {
    ASSERT_TRUE(Start(""));
    for (int i = 0; i < 5; ++i) lynx->X10AllLightsOff('A');
    lynx->X10On('B', 3);
    ASSERT_TRUE(Drain());
    const std::string raw = Seen([&] { return sim.Raw(); });
    // The sixth packet has sequence 05 and length 04. The sum covers the bytes before it,
    // including the leading 10: together 0x12D, of which 2D is kept.
    EXPECT_EQ(raw.substr(raw.size() - 9), Bytes({0x10, 0x00, 0x05, 0x04, 0x12, 0x01, 0x02, 0xFF, 0x2D}));
    EXPECT_EQ(Payloads().back(), "12-01-02-FF");
    EXPECT_EQ(TraceCount("Packet ACK"), 6);
    EXPECT_NE(TraceLog().find("SENDING: 9 BYTES 10-00-05-04-12-01-02-FF-2D"), std::string::npos);

    // Sequence numbers run 0..126 and start over.
    for (int i = 0; i < 122; ++i) lynx->X10AllLightsOn('C');
    ASSERT_TRUE(Drain());
    Seen([&] {
        const auto& packets = sim.Packets();
        // The 6 packets above and these 122 make 128, so index 127 is the first after the wrap.
        EXPECT_EQ(packets[126].sequence, 126);
        EXPECT_EQ(packets[127].sequence, 0);
        return 0;
    });
}

TEST_F(Lynx10, OperationsBecomeTheirPayloads) {
    ASSERT_TRUE(Start(R"({ "type": 8001, "name": "Lamp", "address": "C_3" },
                          { "type": 8015, "name": "Compose", "address": "D_4" },
                          { "type": 8002, "name": "Keypad", "address": "E_5" })"));
    lynx->X10Off('A', 16);
    lynx->X10Dim('B', 1);
    lynx->X10Bright('B', 1);
    lynx->X10AllLightsOn('P');
    lynx->X10PresetDim('A', 2, 5);
    // Presets from 16 up use the second command, 1B, with 16 taken off: 20 becomes 1B-04. The unit
    // is addressed in a packet of its own first.
    lynx->X10PresetDim('A', 2, 20);
    lynx->X10RampStop('A', 2);
    lynx->X10StatusRequest('F', 6);
    EXPECT_EQ(lynx->DimDeviceTo(Device("Lamp"), 50), 1);
    EXPECT_EQ(lynx->DimDeviceTo(Device("Compose"), 50), 1);
    EXPECT_EQ(lynx->ActivateDevicePreset(Device("Keypad"), 0), 1);
    // A result of 0 means that nothing was queued: neither this call nor the next one adds a
    // payload to the list below.
    EXPECT_EQ(lynx->ActivateDevicePreset(Device("Lamp"), 32), 0);
    EXPECT_EQ(lynx->ActivateDevicePreset(Device("Keypad"), 13), 0);
    ASSERT_TRUE(Drain());
    EXPECT_EQ(Payloads(), (std::vector<std::string>{"13-00-0F-FF", "14-01-00-FF-01", "15-01-00-FF-01", "11-0F-FF",
                                                    "08-00-01-FF", "1A-05-FF", "08-00-01-FF", "1B-04-FF", "08-00-01-FF",
                                                    "1B-08-FF", "1F-05-05-FF", "B1-02-02-FF-1F", "29-03-03-FF-0F",
                                                    "08-04-04-FF", "1A-0E-FF"}));
    // The dimmer's state after the 50 percent request is 198, not the 200 that 150 + 50 would
    // give.
    EXPECT_EQ(Device("Lamp")->QMState(), 198);
    // Preset states start at 100, so preset 0 shows as 100.
    EXPECT_EQ(Device("Keypad")->QMState(), 100);
}

TEST_F(Lynx10, TheNextPacketWaitsForTheAcknowledgementOrItsTimeOut) {
    ASSERT_TRUE(Start(""));
    Seen([&] { sim.SetAcknowledging(false); return 0; });
    lynx->X10On('A', 1);
    lynx->X10Off('A', 1);
    // The first packet must be out before the clock moves, because the time-out runs from its
    // sending.
    ASSERT_TRUE(CommUntil([&] { return NPackets() == 1; }));
    // Exactly 2000 ms is still within the limit; the one millisecond added below passes it.
    clock.Advance(2000);
    Passes(30);
    EXPECT_EQ(NPackets(), 1u);
    clock.Advance(1);
    ASSERT_TRUE(CommUntil([&] { return NPackets() == 2; }));
    EXPECT_EQ(TraceCount("WARNING: Timeout Waiting for ACK"), 1);
    EXPECT_EQ(Payloads(), (std::vector<std::string>{"12-00-00-FF", "13-00-00-FF"}));  // never resent
}

TEST_F(Lynx10, ANakIsCountedAndFramesWithAWrongSumAreSkipped) {
    ASSERT_TRUE(Start(R"({ "type": 8000, "name": "Hall", "address": "A_1" })"));
    // A frame that starts with 00 and carries nothing is the interface's refusal.
    ASSERT_TRUE(sim.Send(Lynx10Simulator::Frame(0x00, "")));
    ASSERT_TRUE(PassUntil([&] { return TraceCount("Packet NAK") == 1; }));
    EXPECT_EQ(lynx->CommThread()->GetStatistics().nReceiveErrors, 1);

    // Noise, a frame whose sum is off by one, then a good report, in one chunk.
    std::string bad = Lynx10Simulator::Frame(0x10, Bytes({0x13, 0x00, 0x00, 0xFF}));
    bad.back() = static_cast<char>(bad.back() + 1);
    clock.Advance(11000);
    // The stray 10 looks like the start of a frame, so the reader has to find its place again
    // twice. Had the bad frame been accepted, it would have turned Hall off and added a second
    // trace line.
    ASSERT_TRUE(sim.Send("\x55\x10" + bad + Lynx10Simulator::Frame(0x10, Bytes({0x12, 0x00, 0x00, 0xFF}))));
    ASSERT_TRUE(PassUntil([&] { return TraceCount("LYNX10 X-10PACKET") == 1; }));
    EXPECT_EQ(Device("Hall")->QMState(), CLightingDevice::kOn);
    EXPECT_NE(TraceLog().find("X10: Device(s) ON : A1"), std::string::npos);

    // Chunks beyond the buffer are dropped; the link goes on.
    ASSERT_TRUE(sim.Send(std::string(300, '\x10')));
    // Together the two chunks hold 600 bytes, none of them a complete frame.
    ASSERT_TRUE(sim.Send(std::string(300, '\x10')));
    ASSERT_TRUE(PassUntil([&] { return CCallLog::Contains("AssertWrap(lynx10, 209)"); }));
    // A good report is still found after the overflow, and sending works as well.
    EXPECT_TRUE(Hear(Bytes({0x13, 0x00, 0x00, 0xFF})));
    EXPECT_EQ(Device("Hall")->QMState(), CLightingDevice::kOff);
    lynx->X10On('A', 1);
    EXPECT_TRUE(Drain());
}

TEST_F(Lynx10, ReportsWithoutUnitsApplyToTheUnitsLastAddressedInTheirHouse) {
    ASSERT_TRUE(Start(R"({ "type": 8000, "name": "Two", "address": "C_2" },
                          { "type": 8000, "name": "Five", "address": "C_5" },
                          { "type": 8000, "name": "Six", "address": "C_6" })"));
    clock.Advance(11000);
    // House 02 with units 01 and 04 is C2 and C5. This addresses them without switching them.
    ASSERT_TRUE(Hear(Bytes({0x08, 0x02, 0x01, 0x04, 0xFF})));
    ASSERT_TRUE(Hear(Bytes({0x12, 0x02, 0xFF})));
    EXPECT_EQ(Device("Two")->QMState(), CLightingDevice::kOn);
    EXPECT_EQ(Device("Five")->QMState(), CLightingDevice::kOn);
    // Six is in the same house but was not addressed, so it stays off.
    EXPECT_EQ(Device("Six")->QMState(), CLightingDevice::kOff);
    EXPECT_NE(TraceLog().find("X10: Addressing Units : C2 C5"), std::string::npos);
    EXPECT_TRUE(CCallLog::Contains("UpdateScenes(1)"));

    ASSERT_TRUE(Hear(Bytes({0x08, 0x02, 0x01, 0x04, 0xFF})));
    // This off is for house D, where no unit has been addressed. It is traced as invalid and must
    // not fall back on the units of house C.
    ASSERT_TRUE(Hear(Bytes({0x13, 0x03, 0xFF})));
    EXPECT_EQ(TraceCount("X10: Invalid X10 Packet"), 1);
    EXPECT_EQ(Device("Two")->QMState(), CLightingDevice::kOn);

    // The rejected packet left house C's addressing in place, so this off still finds its units.
    ASSERT_TRUE(Hear(Bytes({0x13, 0x02, 0xFF})));
    EXPECT_EQ(Device("Five")->QMState(), CLightingDevice::kOff);
    // All lights on applies to the whole house, including Six, which was not addressed.
    ASSERT_TRUE(Hear(Bytes({0x11, 0x02, 0xFF})));
    EXPECT_EQ(Device("Six")->QMState(), CLightingDevice::kOn);
    // The payload lacks its closing FF and counts as the second invalid packet.
    ASSERT_TRUE(Hear(Bytes({0x10, 0x02})));
    EXPECT_EQ(TraceCount("X10: Invalid X10 Packet"), 2);
    ASSERT_TRUE(Hear(Bytes({0x77})));
    EXPECT_NE(TraceLog().find("X10: UnHandled X10 Message"), std::string::npos);
}

TEST_F(Lynx10, DimCountsAndPresetsReachTheUnitsNamedOrLastAddressed) {
    ASSERT_TRUE(Start(R"({ "type": 8001, "name": "Lamp", "address": "B_1" })"));
    clock.Advance(11000);
    // The byte after FF is the number of steps; dimming is traced as a negative count, -3.
    ASSERT_TRUE(Hear(Bytes({0x14, 0x01, 0x00, 0xFF, 0x03})));
    EXPECT_NE(TraceLog().find("X10: Change Dim Device(s) count = -3 :  B1"), std::string::npos);
    ASSERT_TRUE(Hear(Bytes({0x08, 0x01, 0x00, 0xFF})));
    // With no unit before FF, the two steps up go to B1, addressed just before.
    ASSERT_TRUE(Hear(Bytes({0x15, 0x01, 0xFF, 0x02})));
    EXPECT_NE(TraceLog().find("X10: Change Dim Device(s) count = 2 : Using last addresses"), std::string::npos);
    ASSERT_TRUE(Hear(Bytes({0x08, 0x01, 0x00, 0xFF})));
    // This reverses the numbering used in sending: 1B with 04 is preset 16 + 4 = 20, and the state
    // is 100 + 20.
    ASSERT_TRUE(Hear(Bytes({0x1B, 0x04, 0xFF})));
    EXPECT_NE(TraceLog().find("X10: Preset DIM1 (20)"), std::string::npos);
    EXPECT_EQ(Device("Lamp")->QMState(), 120);
}

TEST_F(Lynx10, ADimmerAddressedAloneIsAskedForItsLevelAndTheExtendedStatusSetsIt) {
    ASSERT_TRUE(Start(R"({ "type": 8001, "name": "Lamp", "address": "A_2" },
                          { "type": 8001, "name": "Other", "address": "A_3" })"));
    clock.Advance(11000);
    ASSERT_TRUE(Hear(Bytes({0x08, 0x00, 0x01, 0xFF})));
    ASSERT_TRUE(Drain());
    // A second addressing soon after the first sends no new query, which is why a single payload
    // is expected below.
    ASSERT_TRUE(Hear(Bytes({0x08, 0x00, 0x01, 0xFF})));
    ASSERT_TRUE(Hear(Bytes({0x08, 0x00, 0x01, 0x02, 0xFF})));  // two units: no query
    ASSERT_TRUE(Drain());
    EXPECT_EQ(Payloads(), std::vector<std::string>{"B7-00-01-FF-00"});
    // After five seconds the same addressing is allowed to ask again.
    clock.Advance(5000);
    Seen([&] { sim.SetDimmerStatus('A', 2, 0x90); return 0; });
    ASSERT_TRUE(Hear(Bytes({0x08, 0x00, 0x01, 0xFF})));
    // The state is set by the simulator's answer to the query, not by the report that Hear waited
    // for, so a further wait is needed: 25 percent is 150 + 25.
    ASSERT_TRUE(PassUntil([&] { return Device("Lamp")->QMState() == 175; }));
    EXPECT_NE(TraceLog().find("Levitron Dim Level A2 -> -121 (25 %)"), std::string::npos);

    // The answer ends the query window: the next addressing asks again.
    ASSERT_TRUE(Hear(Bytes({0x08, 0x00, 0x01, 0xFF})));
    ASSERT_TRUE(Drain());
    // One query from the first addressing, one after the five seconds and one after the answer.
    EXPECT_EQ(NPackets(), 3u);
    // An extended status is also taken when no query is outstanding; this one sets the lamp to
    // off.
    ASSERT_TRUE(Hear(Bytes({0x31, 0x00, 0x01, 0x00, 0x20, 0x38})));
    EXPECT_EQ(Device("Lamp")->QMState(), CLightingDevice::kOff);
    // This status is for unit 02, which is A3, and its level is traced as ignored.
    ASSERT_TRUE(Hear(Bytes({0x31, 0x00, 0x02, 0x00, 0xD0, 0x38})));
    EXPECT_NE(TraceLog().find("Ignoring Level 126"), std::string::npos);
}

TEST_F(Lynx10, ADueStatusRequestGoesOutOnTheIdlePass) {
    ASSERT_TRUE(Start(R"({ "type": 8002, "name": "Keypad", "address": "D_4" })"));
    Passes(5);
    // The clock has not moved, so the request is not yet due however many passes run.
    EXPECT_EQ(NPackets(), 0u);
    clock.Advance(2000);
    ASSERT_TRUE(PassUntil([&] { return NPackets() == 1; }));
    // The controller asks of its own accord: no call in this test requests the status of D4.
    EXPECT_EQ(Payloads(), std::vector<std::string>{"1F-03-03-FF"});
}

}  // namespace
