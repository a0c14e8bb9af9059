// The three-phase repeater's lines taken one at a time, with no port: pulse symbols into bytes,
// the pairs of a line into each phase's receiver and transmit flag, and the ID-pulse table's rows
// (the repeater on its line: pcsrepeater_test).
#include <gtest/gtest.h>

#include <string>

#include "drivers/pcsdrv/pcs3phase.h"
#include "drivers/pcsdrv/pcspulsereceiver.h"
#include "tests/support/plugincoretest.h"

namespace {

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
