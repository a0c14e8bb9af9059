// The CM11 end to end: the plug-in in a core of its own, the simulated interface on the line.
#include <gtest/gtest.h>

#include "drivers/x10drv/tests/cm11fixture.h"
#include "varkel/runtime/calllog.h"

namespace {

using qmtest::Cm11Simulator;
using Mode = Cm11Simulator::ChecksumMode;

// Runs the real link against the simulated interface: a test queues commands or puts traffic on
// the line, passes the core until a condition holds, then compares the bytes sent, the device
// state and the trace log. Time-outs are reached by advancing the fixture's clock, not by waiting.
// Simulator state is read through Seen or under its lock.
class Cm11 : public qmtest::Cm11Test {
protected:
    int NTransmissions() {
        return Seen([&] { return static_cast<int>(sim.Transmissions().size()); });
    }
    bool TransmissionsReach(int n) {
        return CommUntil([&] { return NTransmissions() >= n; });
    }
    // The index is not checked, so a test first waits until that transmission exists.
    std::string Bytes(int i) {
        return Seen([&] { return sim.Transmissions()[static_cast<std::size_t>(i)].bytes; });
    }
    // Traffic the interface heard on the power line, uploaded and taken apart.
    bool Hear(char house, int unit, int function) {
        int uploads;
        {
            // The count is read under the same lock that adds the traffic, so no upload can slip
            // in between and spoil the comparison below.
            auto lock = sim.Lock();
            uploads = sim.Uploads();
            sim.PutOnLine({Cm11Simulator::AddressByte(house, unit), Cm11Simulator::FunctionByte(house, function)},
                          0x02);
        }
        // The upload count alone is not enough: it can rise before the link has worked through the
        // bytes, so the link must be idle as well.
        return PassUntil([&] {
            return Seen([&] { return sim.Uploads(); }) == uploads + 1 && cm11->TransactionState() == CCM11::kIdle;
        });
    }
};

TEST_F(Cm11, ConnectPollsAndActivateSendsAddressThenFunctionEachConfirmed) {
    ASSERT_TRUE(Start(R"({ "type": 8001, "name": "Lamp", "address": "C_5" })"));
    CX10Device* lamp = Device("Lamp");
    ASSERT_NE(lamp, nullptr);
    EXPECT_TRUE(lamp->DeviceID() == "C_5");
    EXPECT_EQ(cm11->ActivateDevice(lamp), 1);
    ASSERT_TRUE(Drain());
    EXPECT_EQ(Texts(), (std::vector<std::string>{"C5", "C ON"}));
    // 0x04 opens an address and 0x06 a function. In the second byte the high nibble 2 is house C;
    // the low nibble is 1 for unit 5, then 2 for ON.
    EXPECT_EQ(Bytes(0), std::string("\x04\x21", 2));
    EXPECT_EQ(Bytes(1), std::string("\x06\x22", 2));
    Seen([&] {
        for (const auto& t : sim.Transmissions()) EXPECT_TRUE(t.acknowledged);
        return 0;
    });
    // State 0 is on; a device switched off has state 1.
    EXPECT_EQ(lamp->QMState(), 0);
    const std::string trace = TraceLog();
    EXPECT_NE(trace.find("SEND: 04 21"), std::string::npos);
    EXPECT_NE(trace.find("CheckSum OK, Sending Command"), std::string::npos);
    EXPECT_NE(trace.find("X10 Complete"), std::string::npos);
}

TEST_F(Cm11, AChecksumNeverConfirmedIsSentSevenTimesThenDropped) {
    ASSERT_TRUE(Start(""));
    Seen([&] { sim.SetChecksumMode(Mode::kWrong); return 0; });
    cm11->X10AllLightsOn('A');
    ASSERT_TRUE(TransmissionsReach(7));
    ASSERT_TRUE(CommUntil([&] { return cm11->CommandStackEmpty(); }));
    // More passes after the stack has emptied, so that an eighth transmission would have its
    // chance to show up.
    for (int i = 0; i < 50; ++i) system->CommPass();
    EXPECT_EQ(NTransmissions(), 7);
    EXPECT_NE(TraceLog().find("WARNING: Bad CheckSum"), std::string::npos);
}

TEST_F(Cm11, AMissingChecksumOrEndCostsTheTimeOut) {
    ASSERT_TRUE(Start(""));
    Seen([&] { sim.SetChecksumMode(Mode::kSilent); return 0; });
    cm11->X10AllLightsOff('B');
    ASSERT_TRUE(TransmissionsReach(1));
    // Exactly 2000 is not yet late, so the count stays at one; the single step further on sets off
    // the resend.
    clock.Advance(2000);
    for (int i = 0; i < 20; ++i) system->CommPass();
    EXPECT_EQ(NTransmissions(), 1);
    clock.Advance(1);
    ASSERT_TRUE(TransmissionsReach(2));
    EXPECT_NE(TraceLog().find("WARNING: Timeout Waiting for CheckSum"), std::string::npos);

    // The interface confirms but never reports the power line done.
    Seen([&] {
        sim.SetChecksumMode(Mode::kCorrect);
        sim.SetCompleteDelayMs(1000000);
        return 0;
    });
    // Ends the wait for the checksum that was never sent. The resend is then confirmed and the
    // link moves on to wait for the line, whose end the long delay holds back.
    clock.Advance(2001);
    ASSERT_TRUE(CommUntil([&] { return cm11->TransactionState() == CCM11::kWaitComplete; }));
    cm11->X10AllLightsOn('B');
    for (int i = 0; i < 20; ++i) system->CommPass();
    // Counted after the passes, so a transmission they might have caused is not taken for the one
    // that follows the time-out.
    const int before = NTransmissions();
    clock.Advance(2001);
    ASSERT_TRUE(TransmissionsReach(before + 1));
    EXPECT_NE(TraceLog().find("WARNING: Timeout Waiting for X10 Trans"), std::string::npos);
}

TEST_F(Cm11, DimToLevelIsOneExtendedTransmissionAndPresetsKeepToTheRange) {
    ASSERT_TRUE(Start(R"({ "type": 8001, "name": "Lamp", "address": "C_3" })"));
    CX10Device* lamp = Device("Lamp");
    ASSERT_NE(lamp, nullptr);
    EXPECT_EQ(cm11->DimDeviceTo(lamp, 50), 1);
    ASSERT_TRUE(Drain());
    EXPECT_EQ(Texts(), std::vector<std::string>{"C EXT 3 1F 31"});
    // 0x27 is house C with the extended function and 0x02 is unit 3. The level 0x1F is 31, half of
    // the six-bit maximum 63 rounded down.
    EXPECT_EQ(Bytes(0), std::string("\x07\x27\x02\x1F\x31", 5));
    EXPECT_TRUE(Seen([&] { return sim.Transmissions()[0].acknowledged; }));  // checksum 0x80 matched
    EXPECT_EQ(lamp->QMState(), 198);

    EXPECT_EQ(cm11->ActivateDevicePreset(lamp, 17), 1);
    ASSERT_TRUE(Drain());
    // Index 0 was the dim, so this is the preset's second transmission. Level 17 lies in the upper
    // sixteen, hence function 0xB; the remaining 1 is sent with its four bits reversed, as 8.
    EXPECT_EQ(Bytes(2), std::string("\x06\x8B", 2));
    EXPECT_EQ(lamp->QMState(), 117);
    // One past the last preset, 31: the call returns 0, queues nothing and leaves the state as it
    // was.
    EXPECT_EQ(cm11->ActivateDevicePreset(lamp, 32), 0);
    EXPECT_EQ(cm11->NQueued(), 0);
    EXPECT_EQ(lamp->QMState(), 117);
}

TEST_F(Cm11, HeardTrafficReportsTheDeviceUnlessItEchoesOurCommand) {
    ASSERT_TRUE(Start(R"({ "type": 8000, "name": "Hall", "address": "A_1" })"));
    CX10Device* hall = Device("Hall");
    ASSERT_NE(hall, nullptr);
    // Function 2 is ON, so the device goes to state 0 and the change is announced to the core.
    ASSERT_TRUE(Hear('A', 1, 2));
    EXPECT_EQ(hall->QMState(), 0);
    EXPECT_TRUE(CCallLog::Contains("DeviceStateChanged(" + std::to_string(cm11->ID()) + ", " +
                                   std::to_string(hall->ID()) + ", 0)"));
    EXPECT_TRUE(CCallLog::Contains("UpdateScenes(1)"));
    EXPECT_NE(TraceLog().find("RECV: 03 02 66 62"), std::string::npos);

    cm11->DeactivateDevice(hall);
    ASSERT_TRUE(Drain());
    // An ON heard right after our own OFF counts as an echo, so the state stays 1 although the
    // line said on.
    ASSERT_TRUE(Hear('A', 1, 2));
    EXPECT_EQ(hall->QMState(), 1);
    EXPECT_NE(TraceLog().find("Ignoring Dim Status, command just sent!"), std::string::npos);
    // Long enough for the last command to be forgotten; the same traffic now changes the state.
    clock.Advance(11000);
    ASSERT_TRUE(Hear('A', 1, 2));
    EXPECT_EQ(hall->QMState(), 0);
}

TEST_F(Cm11, APowerFailPollIsAnsweredWithTheClock) {
    ASSERT_TRUE(Start(""));
    Seen([&] { sim.PowerFail(); return 0; });
    // Waits for the full answer, the header 0x9B and six more bytes, before comparing it.
    ASSERT_TRUE(PassUntil([&] { return Seen([&] { return sim.ClockAnswer().size() == 7; }); }));
    EXPECT_EQ(Seen([&] { return sim.ClockAnswer(); }), std::string("\x9B\0\0\0\0\0\0", 7));
    EXPECT_NE(TraceLog().find("Macro Poll, Power Failure?"), std::string::npos);
}

TEST_F(Cm11, GarbageLongUploadsAndARestartNeverStopTheLink) {
    ASSERT_TRUE(Start(R"({ "type": 8000, "name": "Hall", "address": "A_1" })"));
    ASSERT_TRUE(sim.Send("\x11\x22"));
    ASSERT_TRUE(PassUntil([&] { return TraceLog().find("RECV (UNHANDLED): 11") != std::string::npos; }));

    // An upload that claims 15 bytes: the buffer keeps ten.
    Seen([&] { sim.PutRawUpload(std::string("\x0F\x00\x66\x66\x66\x66\x66\x66\x66\x66\x66\x66\x66\x66\x66", 15)); return 0; });
    // The newline in the search text matters: it shows that the line ends after the tenth byte.
    ASSERT_TRUE(PassUntil([&] { return TraceLog().find("RECV: 0F 00 66 66 66 66 66 66 66 66\n") != std::string::npos; }));

    // The interface restarts in the middle of a transmission.
    Seen([&] { sim.SetChecksumMode(Mode::kSilent); return 0; });
    cm11->X10On('A', 1);
    ASSERT_TRUE(TransmissionsReach(1));
    Seen([&] {
        sim.Restart();
        sim.SetChecksumMode(Mode::kCorrect);
        return 0;
    });
    clock.Advance(2001);
    ASSERT_TRUE(Drain());
    // The restart lost the first A1 before it was confirmed. After the time-out the address goes
    // out again, and only then the function; the simulator's list keeps all three.
    EXPECT_EQ(Texts(), (std::vector<std::string>{"A1", "A1", "A ON"}));
}

}  // namespace

namespace {

TEST_F(Cm11, ItsDevicesOutliveARestartWithoutBeingListedTwice) {
    const char* devices = R"({ "type": 8001, "name": "Lamp", "address": "C_5" })";
    ASSERT_TRUE(Start(devices));
    CX10Device* lamp = Device("Lamp");
    // Moves the lamp away from the address in the JSON, so that a later D_7 can only come from the
    // saved data.
    ASSERT_TRUE(lamp->DeviceID(CQMString("D_7")));
    const int id = lamp->ID();
    cm11->DimDeviceTo(lamp, 50);
    // Has to come before StopCore, so that the new address and level are stored for the next core.
    ASSERT_TRUE(system->SaveData());

    StopCore();
    ASSERT_TRUE(Start(devices));
    // One 0x52 for each opening of the port; the simulator lives through both cores.
    EXPECT_EQ(Seen([&] { return sim.Stray(); }), "\x52\x52");
    EXPECT_EQ(cm11->NSubDevices(), 1);
    // Looked up again because the old pointer belongs to the stopped core; the identity is
    // compared by the saved id instead.
    lamp = Device("Lamp");
    ASSERT_NE(lamp, nullptr);
    EXPECT_EQ(lamp->ID(), id);
    EXPECT_TRUE(lamp->DeviceID() == "D_7");
    EXPECT_EQ(lamp->QMState(), 198);
}

}  // namespace
