// The three-phase repeater's receive side: pulse symbols per phase into packets, its transmit
// flags and busy times, and the ID-pulse table of discovery.
#include <gtest/gtest.h>

#include <string>

#include "drivers/pcsdrv/pcs3phase.h"
#include "drivers/pcsdrv/pcsdevice.h"
#include "drivers/pcsdrv/pcspulsereceiver.h"
#include "tests/support/plugincoretest.h"

namespace {

// The line of three phases' pairs that carries the packet's bytes on one phase, symbol by symbol.
std::vector<std::string> PacketLines(const std::vector<std::uint8_t>& packet, int phase, bool goodChecksum) {
    std::vector<std::uint8_t> bytes = packet;
    std::uint8_t sum = 0;
    for (std::uint8_t b : bytes) sum = static_cast<std::uint8_t>(sum + b);
    bytes.push_back(static_cast<std::uint8_t>(-sum + (goodChecksum ? 0 : 1)));
    std::vector<std::string> lines;
    const auto line = [&](char symbol) {
        std::string text = "1x1x1x\r";
        text[2 * phase] = '0';
        text[2 * phase + 1] = symbol;
        lines.push_back(text);
    };
    for (std::uint8_t b : bytes)
        for (int shift = 6; shift >= 0; shift -= 2) line(static_cast<char>('0' + ((b >> shift) & 3)));
    line('E');
    return lines;
}

class PcsThreePhase : public qmtest::PluginCoreTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(LoadHouse(QM_PCSDRV_PLUGIN, R"({ "components": [ { "name": "PRR", "type": 3016, "address": 1,
            "trace": true, "devices": [ { "type": 8025, "name": "Hall", "address": "5" } ] } ] })"));
        prr = dynamic_cast<CPCS3Phase*>(system->ComponentByName("PRR"));
        ASSERT_NE(prr, nullptr);
    }
    CPCS3Phase* prr = nullptr;
};

TEST(PcsPulseReceiver, FourSymbolsMakeAByteHighBitsFirst) {
    CPCSPulseReceiver receiver;
    for (char symbol : {'1', '2', '3', '0'}) receiver.PushSymbol(symbol);
    ASSERT_EQ(receiver.Length(), 1);
    EXPECT_EQ(receiver.Bytes()[0], 0x6C);
    receiver.PushSymbol('x');  // ignored
    receiver.PushSymbol('F');
    EXPECT_TRUE(receiver.Complete());
    EXPECT_FALSE(receiver.Valid());  // too short to be a packet
}

TEST_F(PcsThreePhase, PairsFeedEachPhaseAndAnEightSaysTheRepeaterTransmits) {
    prr->HandleLine("000000\r");
    for (int phase = 0; phase < 3; ++phase) EXPECT_EQ(prr->Receiver(phase).Length(), 1) << phase;
    prr->HandleLine("8x0E0E\r");
    EXPECT_EQ(prr->Transmitting(0), 1);
    EXPECT_EQ(prr->Transmitting(1), 0);
    EXPECT_EQ(prr->Receiver(0).Length(), 1);
    // The ended packets of phases 1 and 2 were too short and are gone without a trace.
    EXPECT_EQ(prr->Receiver(1).Length(), 0);
    EXPECT_EQ(prr->Receiver(2).Length(), 0);
    EXPECT_EQ(TraceCount("ERROR Bad Checksum"), 0);
    EXPECT_EQ(TraceCount("RX: 8x0E0E\n"), 1);
}

TEST_F(PcsThreePhase, ACompletePacketIsHandledAsReceivedAndABadOneTraced) {
    // Goto 40 % to unit 5.
    const std::vector<std::uint8_t> go{0x08, 0x00, 0x01, 0x05, 0x09, 0x22, 40};
    for (const std::string& line : PacketLines(go, 1, true)) prr->HandleLine(line);
    auto* hall = CPCSController::AsUPBDevice(prr->SubDeviceByName(CQMString("Hall")));
    ASSERT_NE(hall, nullptr);
    EXPECT_EQ(hall->QMState(), 40 + CLightingDevice::kDimmed);
    const std::vector<std::uint8_t> off{0x08, 0x00, 0x01, 0x05, 0x09, 0x22, 0};
    for (const std::string& line : PacketLines(off, 2, false)) prr->HandleLine(line);
    EXPECT_EQ(TraceCount("ERROR Bad Checksum"), 1);
    EXPECT_EQ(hall->QMState(), 40 + CLightingDevice::kDimmed);
}

TEST_F(PcsThreePhase, BusyAHundredMsAfterATransmissionAndAtMostFiveHundredWhileOneRuns) {
    clock.Advance(200);
    EXPECT_EQ(prr->IsPortBusy(), 0);
    prr->HandleLine("8x1x1x\r");
    EXPECT_EQ(prr->IsPortBusy(), 1);
    clock.Advance(499);
    EXPECT_EQ(prr->IsPortBusy(), 1);
    clock.Advance(1);
    EXPECT_EQ(prr->IsPortBusy(), 0);
    EXPECT_EQ(TraceCount("WARNING: TX TIMEOUT"), 1);
    prr->HandleLine("8x1x1x\r");
    prr->HandleLine("0E1x1x\r");  // the transmission ended
    EXPECT_EQ(prr->IsPortBusy(), 1);
    clock.Advance(100);
    EXPECT_EQ(prr->IsPortBusy(), 0);
}

TEST_F(PcsThreePhase, AnIdAnswersOnlyOnceAllThreePhasesReportedIt) {
    const auto adjust = [&](const char* text) {
        std::string reply = text;
        prr->AdjustPulseReply(reply);
        return reply;
    };
    EXPECT_EQ(adjust("0N1x1x\r\n"), std::string(1, '\0'));
    EXPECT_EQ(adjust("0E1x1x\r\n"), std::string(1, '\0'));
    EXPECT_EQ(prr->PulseVerdict(1, 0), 1);  // phase 0's second report fills row 1
    EXPECT_EQ(adjust("1x0N0N\r\n"), "N");   // row 0: no pulse on any phase
    EXPECT_EQ(adjust("1x0E0N\r\n"), "A");   // row 1: a pulse seen
    EXPECT_EQ(adjust("-\r"), "-\r");        // short replies stay
    EXPECT_EQ(adjust("--------"), std::string(1, '\0'));
    prr->Reset();
    EXPECT_EQ(prr->PulseVerdict(1, 0), 0);
}

}  // namespace
