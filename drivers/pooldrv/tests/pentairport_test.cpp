// The Pentair controller as its own port: its line settings and the frames it takes from the bus.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "drivers/pooldrv/pentaircontroller.h"
#include "drivers/pooldrv/tests/busframe.h"
#include "tests/support/temproot.h"
#include "varkel/plugins/systemcomponentdef.h"
#include "varkel/runtime/traceserver.h"

namespace {

using pooltest::Bytes;

Bytes Frame(std::uint8_t action, const Bytes& data) { return pooltest::Frame(1, 0x10, action, data); }

class PentairPort : public testing::Test {
protected:
    PentairPort() {
        EXPECT_TRUE(CTraceServer::Instance().Open((root.Path() / "trace.log").string()));
        pentair.SetTraceOn(1);
    }
    ~PentairPort() override { CTraceServer::Instance().Close(); }
    void Feed(const Bytes& bytes) { pentair.ProcessIncomingData(bytes.data(), static_cast<int>(bytes.size())); }
    std::string Traces() const { return root.ReadFile("trace.log"); }

    qmtest::TempRoot root;
    CSystemComponentDef def{12001, "Pentair IntelliTouch, EasyTouch", "", 0, 0};
    CPentairController pentair{&def};
};

TEST_F(PentairPort, OpensTheBusAt9600In8N1WithPortMode2) {
    const auto& s = pentair.SerialSettings();
    EXPECT_EQ(std::tie(s.portMode, s.baud, s.flow, s.parity, s.dataBits, s.stopBits), std::make_tuple(2, 9600, 0, 0, 8, 1));
}

TEST_F(PentairPort, AnAcknowledgementIsTracedAndAnUnknownActionShowsItsData) {
    Feed(Frame(1, {0x86}));
    Feed(Frame(99, {0x0A, 0x0B}));
    Feed(Frame(252, Bytes(17, 0)));
    const std::string traces = Traces();
    EXPECT_NE(traces.find(". ACK"), std::string::npos);
    EXPECT_NE(traces.find(". Unhandled MSG: OPCODE= 63 -> 0A 0B"), std::string::npos);
    EXPECT_EQ(traces.find("OPCODE= FC"), std::string::npos);
}

TEST_F(PentairPort, ResetHouseCodeLearnsAgain) {
    EXPECT_FALSE(pentair.Receiver().Learning());
    pentair.ResetHouseCode();
    EXPECT_TRUE(pentair.Receiver().Learning());
    EXPECT_EQ(pentair.HasCommand(), 0);
}

}  // namespace
