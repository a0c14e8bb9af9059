// The serial PIM controller end to end: the plug-in in a core of its own, the simulated PIM and
// its powerline on the line.
#include <gtest/gtest.h>

#include "drivers/pcsdrv/tests/pcsfixture.h"
#include "drivers/pcsdrv/upbpacket.h"

namespace {

using Packet = qmtest::PimSimulator::Packet;

constexpr const char* kDimmerAndLink = R"({ "type": 8025, "name": "Hall", "address": "5" },
    { "type": 8028, "name": "Evening", "address": "7" })";

class PcsController : public qmtest::PcsTest {
protected:
    // Frames the PIM has taken since the two of the connection.
    std::vector<std::string> Frames() {
        // Needs both connection frames, the read and the write of register 0x70, to have arrived:
        // with fewer than two, begin() + 2 would lie past the end.
        return Seen([&] {
            const auto& all = sim.Frames();
            return std::vector<std::string>(all.begin() + 2, all.end());
        });
    }
    // A line from the PIM, handled on the idle pass.
    bool Receive(const std::string& line) {
        // The trace holds the line without its carriage return. Comparing with the count before
        // lets a test send the same line twice and still wait for the second one.
        const std::string traced = "RAWMSG: " + line.substr(0, line.size() - 1) + "\n";
        const int before = TraceCount(traced);
        return sim.Send(line) && PassUntil([&] { return TraceCount(traced) > before; });
    }
    bool Receive(const Packet& packet) { return Receive(qmtest::PimSimulator::Report(packet)); }
    void Silence() {
        Seen([&] {
            sim.SetSilent(true);
            return 0;
        });
    }
};

// The register has to be set before Start(), since connecting reads it. 0x41 has the message mode
// bit 0x02 clear; the expected 0x43 adds just that bit.
TEST_F(PcsController, ConnectSetsMessageModeKeepingTheOtherBitsOfRegister70) {
    Seen([&] {
        sim.SetModeRegister(0x41);
        return 0;
    });
    ASSERT_TRUE(Start(""));
    ASSERT_TRUE(CommUntil([&] { return Seen([&] { return sim.ModeRegister(); }) == 0x43; }));
    Seen([&] {
        // Reads one register from 0x70: the bytes 70 01 sum to 0x71, whose negative is 8F. The
        // write of 0x43 sums to 0xB3 and ends in 4D.
        EXPECT_EQ(sim.Frames()[0], "70018F");
        EXPECT_EQ(sim.Frames()[1], "70434D");
        return 0;
    });
    // The literal is split because a hex escape takes every hex digit that follows; unsplit, \x12
    // would swallow 70018F.
    EXPECT_GE(TraceCount("SENDRAW: \x12" "70018F"), 1);
    EXPECT_GE(TraceCount("  --> PARSED: PIM - READ REG"), 1);
    EXPECT_GE(TraceCount("  --> PARSED: PIM - WRITE REG"), 1);
    EXPECT_GE(TraceCount("Setting Message Mode"), 1);
}

// The second level overwrites the queued one, so 30 (0x1E) never reaches the line. The state is
// 150 plus the level, here 210. Hall is off when it is activated again, so the returning 0x3C
// comes from the remembered level 60, not from a default.
TEST_F(PcsController, NewerLevelReplacesAnUnsentGotoAndActivateUsesTheLastLevel) {
    Seen([&] { return &sim.AddDevice(5); });
    ASSERT_TRUE(Start(kDimmerAndLink));
    CPCSDevice* hall = Device("Hall");
    ASSERT_NE(hall, nullptr);
    EXPECT_EQ(pim->DimDeviceTo(hall, 30), 1);
    EXPECT_EQ(pim->DimDeviceTo(hall, 60), 1);
    EXPECT_EQ(pim->NQueued(), 1);
    EXPECT_EQ(hall->QMState(), 210);
    ASSERT_TRUE(Drain());
    EXPECT_EQ(pim->DeactivateDevice(hall), 1);
    ASSERT_TRUE(Drain());
    EXPECT_EQ(pim->ActivateDevice(hall), 1);
    ASSERT_TRUE(Drain());
    // Off, then on again at the level it had.
    EXPECT_EQ(Frames(), (std::vector<std::string>{"08100105FF223C85", "08100105FF2200C1", "08100105FF223C85"}));
}

// With no earlier level, activation falls back to 100, 0x64 in the frame. Control 0x0810 requests
// an ACK pulse and unit 5 exists, hence the PK.
TEST_F(PcsController, ActivateSendsGotoHundredAtFirstAndThePimAnswersPAThenPK) {
    Seen([&] { return &sim.AddDevice(5); });
    ASSERT_TRUE(Start(kDimmerAndLink));
    EXPECT_EQ(pim->ActivateDevice(Device("Hall")), 1);
    ASSERT_TRUE(Drain());
    EXPECT_EQ(Frames(), (std::vector<std::string>{"08100105FF22645D"}));
    EXPECT_EQ(Seen([&] { return sim.DeviceAt(5)->level; }), 100);
    EXPECT_EQ(Device("Hall")->QMState(), 250);
    EXPECT_EQ(TraceCount("Timeout Waiting for Response"), 0);
}

// The link is set up on both sides: SimDevice() for the simulated unit, Record() for the
// controller's own picture of it. Hall changes to 190 before the queue is drained, so from the
// record alone. Control 0x8904 requests no pulse and is answered with PN, which must not lead to a
// timeout.
TEST_F(PcsController, LinkDevicesSendActivateAndDeactivateLinkAndSetTheDevicesTheLinkDrives) {
    SimDevice(5, 7, 40);
    ASSERT_TRUE(Start(kDimmerAndLink));
    CPCSDevice* hall = Device("Hall");
    Record(hall, 0, 7, 40);
    CPCSDevice* evening = Device("Evening");
    EXPECT_EQ(pim->ActivateDevice(evening), 1);
    EXPECT_EQ(hall->QMState(), 190);
    // The link device shows no level; its state is asked through IsDeviceState(), with 0 after
    // activation and 1 after deactivation.
    EXPECT_EQ(evening->QMState(), 0);
    EXPECT_EQ(pim->IsDeviceState(evening, 0, 0), 1);
    ASSERT_TRUE(Drain());
    EXPECT_EQ(Seen([&] { return sim.DeviceAt(5)->level; }), 40);
    EXPECT_EQ(pim->DeactivateDevice(evening), 1);
    EXPECT_EQ(hall->QMState(), 1);
    EXPECT_EQ(pim->IsDeviceState(evening, 1, 0), 1);
    ASSERT_TRUE(Drain());
    EXPECT_EQ(Frames(), (std::vector<std::string>{"89040107FF20FFFF4E", "89040107FF21FFFF4D"}));
    EXPECT_EQ(Seen([&] { return sim.DeviceAt(5)->level; }), 0);
    EXPECT_EQ(TraceCount("Timeout Waiting for Response"), 0);
    // Link 0 and 256 are no link ids.
    for (int id : {0, 256}) {
        evening->SetDeviceAddress(id);
        EXPECT_EQ(pim->ActivateDevice(evening), 0) << id;
    }
    EXPECT_EQ(pim->NQueued(), 0);
}

// 134 starts a fade to 100 (0x64) at rate 6; 136 sends Fade Stop followed by Report State. The
// start level 37 does not come back: the simulator moves to the target when the fade starts, so
// the report says 100 and Hall ends at 250.
TEST_F(PcsController, FadesUseRateSixAndAStopAsksTheDeviceWhereItStopped) {
    Seen([&] {
        sim.AddDevice(5).level = 37;
        return 0;
    });
    ASSERT_TRUE(Start(kDimmerAndLink));
    CPCSDevice* hall = Device("Hall");
    EXPECT_EQ(pim->ExecuteRampDevice(hall, 134), 1);
    ASSERT_TRUE(Drain());
    EXPECT_EQ(Seen([&] { return sim.DeviceAt(5)->fadeRate; }), 6);
    EXPECT_EQ(pim->ExecuteRampDevice(hall, 136), 1);
    ASSERT_TRUE(Drain());
    EXPECT_EQ(Frames(), (std::vector<std::string>{"09100105FF23640655", "07100105FF24C0", "09100105FF300006AC"}));
    // The Device State the unit sends back sets the level on the idle pass.
    ASSERT_TRUE(PassUntil([&] { return hall->QMState() == 250; }));
    EXPECT_EQ(pim->ExecuteRampDevice(hall, 99), 0);
}

// The option lands in bits 2 and 3 of the control word: 0x0810 would give 0, 0x0814 would give 1.
// Two packets also show that an unchanged level is still sent.
TEST_F(PcsController, MultiPacketOptionSendsEachPacketOnce) {
    Seen([&] { return &sim.AddDevice(5); });
    ASSERT_TRUE(Start(kDimmerAndLink));
    EXPECT_EQ(pim->DimDeviceTo(Device("Hall"), 10), 1);
    ASSERT_TRUE(Drain());
    pim->SetConfigDropList(1);
    EXPECT_EQ(pim->DimDeviceTo(Device("Hall"), 10), 1);
    ASSERT_TRUE(Drain());
    const auto packets = Packets();
    ASSERT_EQ(packets.size(), 2u);
    EXPECT_EQ((packets[0].control >> 2) & 3, 0);
    EXPECT_EQ((packets[1].control >> 2) & 3, 1);
}

TEST_F(PcsController, OperationsOnDevicesOfOtherKindsAnswerZeroAndSendNothing) {
    ASSERT_TRUE(Start(R"({ "type": 8048, "name": "Inputs", "address": "9" })"));
    CPCSDevice* inputs = Device("Inputs");
    ASSERT_NE(inputs, nullptr);
    EXPECT_EQ(pim->DimDeviceTo(inputs, 50), 0);
    EXPECT_EQ(pim->ExecuteRampDevice(inputs, 134), 0);
    EXPECT_EQ(pim->ActivateDevicePreset(inputs, 1), 0);
    EXPECT_EQ(pim->DimDeviceTo(nullptr, 50), 0);
    EXPECT_EQ(pim->NQueued(), 0);
}

// ReadReply() is called directly with a command that was never queued. The state report arrives
// first, yet Hall stays at 1 until the idle pass handles it and 50 becomes 200; the skipped PA is
// traced once.
TEST_F(PcsController, LinesBeforeTheAwaitedLetterAreQueuedForTheIdlePass) {
    ASSERT_TRUE(Start(kDimmerAndLink));
    Silence();
    CPCSCommand command(CPCSCommand::kTransmit, 'K');
    const std::string state = qmtest::PimSimulator::Report({0x0800, 1, 0xFF, 5, 0x86, {50}});
    ASSERT_TRUE(sim.Send(state + "PA\rPK\r"));
    std::string reply;
    ASSERT_EQ(pim->ReadReply(&command, reply), 1);
    EXPECT_EQ(reply, "PK\r");
    EXPECT_EQ(Device("Hall")->QMState(), 1);
    ASSERT_TRUE(PassUntil([&] { return Device("Hall")->QMState() == 200; }));
    EXPECT_EQ(TraceCount("RAWMSG: PA\n"), 1);
}

// After AwaitMessage(), neither the PK nor the 0x86 report finishes the query, and the reply is
// the whole 0x8F line.
TEST_F(PcsController, AQueryCompletesOnlyOnAReportWithItsMessageId) {
    ASSERT_TRUE(Start(""));
    Silence();
    CPCSCommand query(CPCSCommand::kTransmit, 'K');
    query.AwaitMessage(upb::kDeviceSignature);
    const std::string signature = qmtest::PimSimulator::Report({0x0900, 1, 0xFF, 5, 0x8F, {1, 2}});
    ASSERT_TRUE(sim.Send("PK\r" + qmtest::PimSimulator::Report({0x0800, 1, 0xFF, 5, 0x86, {50}}) + signature));
    std::string reply;
    ASSERT_EQ(pim->ReadReply(&query, reply), 1);
    EXPECT_EQ(reply, signature);
}

// The silent PIM still takes the frame, so only the answer is lacking. Afterwards the queue is
// empty: the command is not kept for another try.
TEST_F(PcsController, NoCompletingLineInTwoAndAHalfSecondsDropsTheCommand) {
    ASSERT_TRUE(Start(kDimmerAndLink));
    Silence();
    EXPECT_EQ(pim->DimDeviceTo(Device("Hall"), 20), 1);
    ASSERT_TRUE(CommUntil([&] { return TraceCount("Timeout Waiting for Response") >= 1; }));
    EXPECT_EQ(pim->NQueued(), 0);
}

TEST_F(PcsController, ReceivedGotoAndDeviceStateSetTheUnitsLevel) {
    ASSERT_TRUE(Start(kDimmerAndLink));
    CPCSDevice* hall = Device("Hall");
    ASSERT_TRUE(Receive(Packet{0x0810, 1, 5, 0xFF, 0x22, {40}}));
    EXPECT_EQ(hall->QMState(), 190);
    // A Device State names the unit as its source; 150 counts as 100 after the report.
    ASSERT_TRUE(Receive(Packet{0x0800, 1, 0xFF, 5, 0x86, {150}}));
    EXPECT_EQ(hall->QMState(), 250);
    EXPECT_EQ(Asserts("AssertWrap(pcs, 2198)"), 1);
    // From a unit without a sub-device, or from another network: nothing changes.
    ASSERT_TRUE(Receive(Packet{0x0800, 1, 0xFF, 9, 0x86, {20}}));
    ASSERT_TRUE(Receive(Packet{0x0800, 2, 0xFF, 5, 0x86, {20}}));
    EXPECT_EQ(hall->QMState(), 250);
    EXPECT_EQ(TraceCount("WRONG NET ID, IGNORING"), 1);
    // Garbage goes by; a report too short asserts and yields nothing.
    ASSERT_TRUE(Receive("P\r"));
    ASSERT_TRUE(Receive("PU0800\r"));
    EXPECT_EQ(Asserts("AssertWrap(pcs, 104)"), 1);
    EXPECT_EQ(hall->QMState(), 250);
}

TEST_F(PcsController, ReceivedLinkPacketsSetTheLinkAndTheDevicesItDrives) {
    ASSERT_TRUE(Start(kDimmerAndLink));
    CPCSDevice* hall = Device("Hall");
    Record(hall, 0, 5, 0xFF);
    Record(hall, 1, 7, 101);
    // Going to 40 and then to 0 separates the last level from the present one; otherwise applying
    // the 0xFF record could not be told from no change.
    ASSERT_TRUE(Receive(Packet{0x0810, 1, 5, 0xFF, 0x22, {40}}));
    ASSERT_TRUE(Receive(Packet{0x0810, 1, 5, 0xFF, 0x22, {0}}));
    EXPECT_EQ(hall->QMState(), 1);
    // 0xFF in the record is the last level; NID 255 reaches every network.
    ASSERT_TRUE(Receive(Packet{0x8904, 0xFF, 5, 9, 0x20, {0xFF, 0xFF}}));
    EXPECT_EQ(hall->QMState(), 190);
    EXPECT_EQ(pim->LastLinkId(), 5);
    // 101 is full on without a report; 150 is reported and counts as full on too.
    ASSERT_TRUE(Receive(Packet{0x8904, 1, 7, 9, 0x20, {0xFF, 0xFF}}));
    EXPECT_EQ(hall->QMState(), 250);
    EXPECT_EQ(Asserts("AssertWrap(pcsdev, 410)"), 0);
    Record(hall, 2, 8, 150);
    ASSERT_TRUE(Receive(Packet{0x8904, 1, 8, 9, 0x20, {0xFF, 0xFF}}));
    EXPECT_EQ(Asserts("AssertWrap(pcsdev, 410)"), 1);
    EXPECT_EQ(pim->LinkState(7), 2);
    EXPECT_EQ(Device("Evening")->QMState(), 0);
    EXPECT_EQ(pim->LinkState(6), 0);
    // DID 0 changes no link but is the last link seen; an Indicate without data changes nothing.
    ASSERT_TRUE(Receive(Packet{0x8904, 1, 0, 9, 0x21, {0xFF, 0xFF}}));
    EXPECT_EQ(pim->LastLinkId(), 0);
    EXPECT_EQ(hall->QMState(), 250);
    ASSERT_TRUE(Receive(Packet{0x8700, 1, 7, 9, 0x26, {}}));
    EXPECT_EQ(pim->LastLinkId(), 0);
    EXPECT_EQ(pim->LinkState(7), 2);
}

TEST_F(PcsController, AButtonPressedOnTheNetworkIsReportedAndApplied) {
    SimDevice(5, 3, 25);
    ASSERT_TRUE(Start(kDimmerAndLink));
    CPCSDevice* hall = Device("Hall");
    Record(hall, 0, 3, 25);
    // PressButton() sets the simulated unit and returns the report without sending it. Receive()
    // then delivers it, and Hall follows its own record, 25 giving 175. Unit 12 need not exist.
    const std::string report = Seen([&] { return sim.PressButton(12, 3, 0x20); });
    ASSERT_TRUE(Receive(report));
    EXPECT_EQ(hall->QMState(), 175);
    EXPECT_EQ(Seen([&] { return sim.DeviceAt(5)->level; }), 25);
}

}  // namespace
