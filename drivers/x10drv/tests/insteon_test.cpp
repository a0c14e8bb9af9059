// The INSTEON controller end to end: the plug-in in a core of its own, the simulated PowerLinc V2
// and its devices on the line.
#include <gtest/gtest.h>

#include <algorithm>

#include "drivers/x10drv/tests/insteonfixture.h"
#include "varkel/runtime/calllog.h"

namespace {

using qmtest::InsteonModem;
using Texts = std::vector<std::string>;

// Drives the INSTEON controller against a simulated PowerLinc V2 and checks both ends: the
// commands the modem logs and the states the house's devices take. Operations on the link queue
// procedures, which RunProcs then works off on the fake clock. Device messages go in through Hear
// or sim.Send and are waited for by their trace line. In these tests a state of 1 is off and a dim
// level is 150 plus its percentage, so 200 is half brightness.
constexpr int kSwitchLinc = 0x1A2B3C;
// Hall has the same three address bytes as kSwitchLinc, so messages simulated from that address
// reach it. Porch is an X10 device at house A, unit 1.
const char* const kSwitchLincHouse = R"({ "type": 8067, "name": "Hall", "address": "1A-2B-3C" },
                                         { "type": 8000, "name": "Porch", "address": "A_1" })";

class Insteon : public qmtest::InsteonTest {};

TEST_F(Insteon, ConnectingIdentifiesMasksAndReadsTheOwnAddress) {
    ASSERT_TRUE(Start());
    EXPECT_EQ(Commands(), (Texts{"02 48", "02 46 01 6F FF FF", "02 42 02 01 00 03"}));
    EXPECT_EQ(link->OwnAddress(), InsteonModem::kOwnAddress);
}

TEST_F(Insteon, DimmingWritesTheMessageSendsItAndWaitsForTheAcknowledgement) {
    ASSERT_TRUE(Start(kSwitchLincHouse));
    Seen([&] {
        sim.Modem().AddDevice(kSwitchLinc);
        sim.Modem().ClearLogs();
        return 0;
    });
    CInsteonDevice* hall = InsteonDev("Hall");
    ASSERT_NE(hall, nullptr);
    link->DimDeviceTo(hall, 20);
    link->DimDeviceTo(hall, 50);
    // The state is set when the level is queued, before a byte goes out: 150 + 50 = 200.
    EXPECT_EQ(hall->QMState(), 200);
    // The second level replaced the first: one message and its wait.
    EXPECT_EQ(link->NQueued(), 2);
    ASSERT_TRUE(RunProcs());
    // The write carries address 01 A4, length 00 06, a checksum and the six message bytes. From
    // the address on, without the checksum, the bytes add up to 0x01CB, and 0x10000 - 0x01CB gives
    // FE 35. The level is 50 * 255 / 100 = 127, or 7F.
    EXPECT_EQ(Commands(), (Texts{"02 40 01 A4 00 06 FE 35 1A 2B 3C 0F 11 7F", "02 46 01 42 10 FF"}));
    EXPECT_EQ(Seen([&] { return sim.Modem().Device(kSwitchLinc)->level; }), 0x7F);
    EXPECT_EQ(TraceCount("Waiting For Device ACK"), 1);
    EXPECT_EQ(TraceCount("TX:(1) 02 40 01 A4"), 1);
}

TEST_F(Insteon, DeviceMessagesSetStates) {
    ASSERT_TRUE(Start(kSwitchLincHouse));
    CInsteonDevice* hall = InsteonDev("Hall");
    struct Case {
        std::uint8_t flags, command1, command2;
        int state;
    };
    // 0x7F gives 127 * 100 / 255 = 49, hence 199 and not 200. The group flags CF leave state 0,
    // neither off (1) nor a level of zero (150). Consecutive cases expect different states, so a
    // message that changed nothing would fail.
    for (const Case& c : {Case{0x0F, 0x11, 0xFF, 250}, Case{0x0F, 0x13, 0x00, 1}, Case{0x0F, 0x11, 0x7F, 199},
                          Case{0xCF, 0x11, 0x00, 0}}) {
        ASSERT_TRUE(Hear(InsteonModem::FromDevice(kSwitchLinc, c.flags, c.command1, c.command2)));
        EXPECT_EQ(hall->QMState(), c.state) << int(c.command1) << " flags " << int(c.flags);
    }
    // An extended message is 26 bytes long: the message after it is read as one of its own.
    // Its data here looks like an on message, which must not be read as one.
    const int before = TraceCount("ASSEMBLED MESSAGE: 4F");
    // The two FromDevice texts of 12 bytes and two zero bytes make up the 26.
    const std::string extended = InsteonModem::FromDevice(kSwitchLinc, 0x1F, 0x2E, 0x00) +
                                 InsteonModem::FromDevice(kSwitchLinc, 0x0F, 0x11, 0xFF) + std::string(2, '\0');
    ASSERT_TRUE(sim.Send(extended + InsteonModem::FromDevice(kSwitchLinc, 0x0F, 0x13, 0x00)));
    ASSERT_TRUE(CommUntil([&] { return TraceCount("ASSEMBLED MESSAGE: 4F") == before + 2; }));
    // Extra passes give a wrongly split third message time to show up before the exact count is
    // checked.
    Passes(5);
    EXPECT_EQ(TraceCount("ASSEMBLED MESSAGE: 4F"), before + 2);
    EXPECT_EQ(hall->QMState(), 1);
}

TEST_F(Insteon, AManualChangeAsksTheDeviceItsLevel) {
    ASSERT_TRUE(Start(kSwitchLincHouse));
    Seen([&] {
        sim.Modem().AddDevice(kSwitchLinc);
        sim.Modem().Device(kSwitchLinc)->level = 0x33;
        sim.Modem().ClearLogs();
        return 0;
    });
    ASSERT_TRUE(Hear(InsteonModem::FromDevice(kSwitchLinc, 0x0F, 0x18, 0x00)));
    // Command 0x18 brings no level, so the device stays marked as awaiting its status until the
    // query 0x19 is answered.
    EXPECT_TRUE(InsteonDev("Hall")->AwaitingStatus());
    ASSERT_TRUE(RunProcs());
    EXPECT_EQ(Messages(), (Texts{"1A 2B 3C 0F 19 00"}));
    ASSERT_TRUE(CommUntil([&] { return !InsteonDev("Hall")->AwaitingStatus(); }));
    // 0x33 is 51, and 51 * 100 / 255 = 20, so the state becomes 170.
    EXPECT_EQ(InsteonDev("Hall")->QMState(), 0x33 * 100 / 255 + 150);
}

TEST_F(Insteon, X10HeardOnThePowerLineReachesTheX10Devices) {
    ASSERT_TRUE(Start(kSwitchLincHouse));
    // A1 is house code 6, unit code 6; the function on is 2.
    ASSERT_TRUE(sim.Send(InsteonModem::X10Heard(0x66, false) + InsteonModem::X10Heard(0x62, true)));
    ASSERT_TRUE(CommUntil([&] { return Device("Porch")->QMState() == CLightingDevice::kOn; }));
    link->X10Off('A', 1);
    ASSERT_TRUE(RunProcs());
    // Sending uses the same codes as hearing: first the address 66, then house 6 with function 3
    // for off. The second byte tells an address (00) from a function (01).
    EXPECT_EQ(Seen([&] { return sim.Modem().X10Sent(); }), (Texts{"66 00", "63 01"}));
}

TEST_F(Insteon, StepsRetryRefusedWritesAndGiveUpOnSilence) {
    ASSERT_TRUE(Start(kSwitchLincHouse));
    Seen([&] {
        sim.Modem().AddDevice(kSwitchLinc);
        sim.Modem().RefuseWrites(2);
        return 0;
    });
    link->DeactivateDevice(InsteonDev("Hall"));
    ASSERT_TRUE(RunProcs());
    // Two refusals use up attempts 1 and 2, so the third is the one that goes through.
    EXPECT_EQ(TraceCount("TX:(3) 02 40 01 A4"), 1);
    EXPECT_EQ(TraceCount("INSTEON PROC SUCCESS"), 2);
    // A silent modem: the write runs out of its ten attempts.
    Seen([&] {
        sim.Modem().SetSilent(true);
        return 0;
    });
    link->DeactivateDevice(InsteonDev("Hall"));
    ASSERT_TRUE(RunProcs());
    EXPECT_EQ(TraceCount("TX:(10) 02 40 01 A4"), 1);
    EXPECT_EQ(TraceCount("TX:(11)"), 0);
    EXPECT_EQ(TraceCount("INSTEON PROC FAILED (Command Failed)"), 1);
}

TEST_F(Insteon, ASingleAttemptStepThatFailsRestartsItsProcedureFiveTimes) {
    ASSERT_TRUE(Start(kSwitchLincHouse));
    // No device answers the peek: its trigger step waits for a message that never comes.
    CInsteonDevice* hall = InsteonDev("Hall");
    std::uint8_t value = 0;
    // No RunProcs follows: the peek runs its procedure to the end inside the call and returns
    // false on failure.
    EXPECT_FALSE(CInsteonProc::PeekDeviceByte(*link, *hall, 0x0FF8, &value));
    // A restart begins again at attempt 1, so the five runs, the first included, show as five
    // lines numbered 1.
    EXPECT_EQ(TraceCount("TX:(1) 02 46 01 42 10 FF"), 5);
    EXPECT_EQ(TraceCount("INSTEON PROC FAILED (Too Many Retries)"), 1);
    EXPECT_EQ(TraceCount("Peek Failed at Hall 0x00000FF8"), 1);
}

TEST_F(Insteon, AnInboundMessageDuringAStepIsTracedAndHoldsTheNextAttempt) {
    ASSERT_TRUE(Start(kSwitchLincHouse));
    Seen([&] {
        sim.Modem().SetSilent(true);
        return 0;
    });
    // The modem is already silent here, so the write cannot finish before the message from this
    // address, which is not in the house, comes in.
    Seen([&] {
        sim.Modem().Interject(InsteonModem::FromDevice(0x111111, 0x0F, 0x11, 0xFF));
        return 0;
    });
    link->DeactivateDevice(InsteonDev("Hall"));
    ASSERT_TRUE(RunProcs());
    EXPECT_EQ(TraceCount("Inbound INSTEON MSG While Trying to send BIOS Command"), 1);
}

TEST_F(Insteon, GarbageRefusalRunsAndStaleBytesAreDropped) {
    ASSERT_TRUE(Start(kSwitchLincHouse));
    CInsteonDevice* hall = InsteonDev("Hall");
    const std::string on = InsteonModem::FromDevice(kSwitchLinc, 0x0F, 0x11, 0xFF);
    ASSERT_TRUE(Hear(std::string(5, '\x15') + "\x77\x01" + on));
    EXPECT_EQ(hall->QMState(), 250);
    // Half a message, then silence past 1.5 s: the rest that arrives later is no message.
    ASSERT_TRUE(sim.Send(on.substr(0, 6)));
    // The six bytes must be in the assembler before the clock moves, or there would be no half
    // message to go stale.
    ASSERT_TRUE(CommUntil([&] { return link->Assembler().NBuffered() == 6; }));
    clock.Advance(1501);
    // Hear returns at the off message, the first complete one after the silence. Two frames in
    // total, the on and this off, show that the halves were not joined.
    ASSERT_TRUE(Hear(on.substr(6) + InsteonModem::FromDevice(kSwitchLinc, 0x0F, 0x13, 0x00)));
    EXPECT_EQ(hall->QMState(), 1);
    EXPECT_EQ(TraceCount("ASSEMBLED MESSAGE: 4F"), 2);
}

}  // namespace
