// The bus frames: the scanner over chunks, the checksum, house-code learning and the commands'
// frames.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drivers/pooldrv/pentairframe.h"
#include "drivers/pooldrv/pentairreceiver.h"
#include "drivers/pooldrv/tests/busframe.h"
#include "tests/support/temproot.h"
#include "varkel/runtime/calllog.h"
#include "varkel/runtime/traceproducer.h"
#include "varkel/runtime/traceserver.h"

namespace {

using pooltest::Bytes;
using pooltest::Frame;

Bytes Broadcast(std::uint8_t houseCode = 1) { return Frame(houseCode, 0x10, 2, Bytes(29, 0)); }
Bytes Idle(const Bytes& frame) {
    Bytes bytes{0xFF, 0xFF, 0xFF, 0xFF};
    bytes.insert(bytes.end(), frame.begin(), frame.end());
    return bytes;
}
Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class PentairReceiver : public testing::Test {
protected:
    PentairReceiver() {
        CCallLog::Enable(true);
        CCallLog::Clear();
        EXPECT_TRUE(CTraceServer::Instance().Open((root.Path() / "trace.log").string()));
        trace.SetTraceOn(1);
    }
    ~PentairReceiver() override {
        CTraceServer::Instance().Close();
        CCallLog::Enable(false);
    }
    void Feed(const Bytes& bytes) { receiver.ProcessIncomingData(bytes.data(), static_cast<int>(bytes.size())); }
    std::string Traces() const { return root.ReadFile("trace.log"); }
    std::vector<int> Actions() const {
        std::vector<int> actions;
        for (const Bytes& frame : handled) actions.push_back(frame[7]);
        return actions;
    }

    qmtest::TempRoot root;
    CTraceProducer trace{CQMString("Pentair")};
    std::vector<Bytes> handled;
    int seen = 0;
    std::vector<int> saved;
    CPentairReceiver receiver{trace,
                              {[this] { ++seen; }, [this](const std::uint8_t* f, int n) { handled.emplace_back(f, f + n); },
                               [this](int code) { saved.push_back(code); }}};
};

TEST(PentairFrame, ARequestCarriesThePartsChecksumAndTheHouseCodeOfEachSend) {
    CPentairCommand request(0x23, 200, 8);
    request.AddByte(0);
    EXPECT_EQ(request.Frame(1), (Bytes{0xFF, 0x00, 0xFF, 0xA5, 0x01, 0x10, 0x23, 0xC8, 0x01, 0x00, 0x01, 0xA2}));
    // Sent again once the house code is learned, the sum follows the new byte.
    const Bytes again = request.Frame(2);
    EXPECT_EQ(again[4], 2);
    EXPECT_TRUE(pentair::ChecksumHolds(again.data(), static_cast<int>(again.size())));
    EXPECT_EQ(again[again.size() - 1], 0xA3);
}

TEST(PentairFrame, DataBeyond117BytesIsDroppedWithAnAssertion) {
    CCallLog::Enable(true);
    CCallLog::Clear();
    CPentairCommand name(0x22, 138, 1);
    for (int i = 0; i < 120; ++i) name.AddByte(static_cast<std::uint8_t>(i));
    EXPECT_EQ(name.DataLength(), 117);
    const Bytes frame = name.Frame(1);
    EXPECT_EQ(frame[8], 117);
    EXPECT_EQ(frame.size(), 128u);
    EXPECT_EQ(CCallLog::Count("AssertWrap(pentairframe, "), 3);
    CCallLog::Enable(false);
}

TEST(PentairFrame, TracesShowTheActionByteAndCutLongFrames) {
    const Bytes ack = Frame(1, 0x10, 1, {0x86});
    EXPECT_EQ(pentair::TraceHex(ack.data(), static_cast<int>(ack.size())), "FF 00 FF A5 01 0F 10 {01} 01 86 01 4D ");
    const Bytes name = Frame(1, 0x10, 10, Bytes(60, 0x41));
    const std::string text = pentair::TraceHex(name.data(), static_cast<int>(name.size()));
    EXPECT_EQ(text.size(), 64u * 3 + 2 + 3);
    EXPECT_EQ(text.substr(text.size() - 6), "41 ...");
}

TEST_F(PentairReceiver, AStatusBroadcastCountsOnlyAfterIdleBytesOrAtTheStart) {
    Feed(Broadcast());
    Feed(Idle(Broadcast()));
    Feed(Bytes{0x12, 0x34, 0x56, 0x78} + Broadcast());
    EXPECT_EQ(Actions(), (std::vector<int>{2, 2}));
    EXPECT_EQ(seen, 3);
    // Other frames are taken behind any bytes.
    Feed(Bytes{0x12, 0x34, 0x56, 0x78} + Frame(1, 0x10, 1, {0x86}));
    EXPECT_EQ(Actions(), (std::vector<int>{2, 2, 1}));
}

TEST_F(PentairReceiver, TwoFramesInAChunkAndASplitFrameAreEachHandledOnce) {
    Feed(Frame(1, 0x10, 1, {0x86}) + Idle(Broadcast()));
    EXPECT_EQ(Actions(), (std::vector<int>{1, 2}));
    const Bytes version = Frame(1, 0x10, 252, Bytes(17, 3));
    Feed(Bytes(version.begin(), version.begin() + 6));
    Feed(Bytes(version.begin() + 6, version.begin() + 20));
    EXPECT_EQ(handled.size(), 2u);
    Feed(Bytes(version.begin() + 20, version.end()));
    ASSERT_EQ(handled.size(), 3u);
    EXPECT_EQ(handled[2], version);
    EXPECT_NE(Traces().find("Recv MSG: FF 00 FF A5 01 0F 10 {FC} 11 03"), std::string::npos);
}

TEST_F(PentairReceiver, AFloodIsCutWithAWarningAndTheScannerGoesOn) {
    Feed(Bytes(600, 0x55));
    EXPECT_NE(Traces().find("WARNING: Too much incoming data (600)"), std::string::npos);
    EXPECT_NE(Traces().find("WARNING: Buffer Overflow"), std::string::npos);
    Feed(Frame(1, 0x10, 1, {0x86}));
    EXPECT_EQ(Actions(), (std::vector<int>{1}));
}

TEST_F(PentairReceiver, ABadChecksumIsTracedAndIgnored) {
    Bytes ack = Frame(1, 0x10, 1, {0x86});
    ack.back() ^= 1;
    Feed(ack + Frame(1, 0x10, 1, {0x87}));
    ASSERT_EQ(handled.size(), 1u);
    EXPECT_EQ(handled[0][9], 0x87);
    EXPECT_NE(Traces().find("WARNING: Bad Checksum, opcode 01, packet size 12"), std::string::npos);
    EXPECT_EQ(CCallLog::Count("AssertWrap(pentairreceiver, "), 1);
}

TEST_F(PentairReceiver, FourBroadcastsOfAnotherHouseCodeAreLearnedAndSaved) {
    for (int i = 0; i < 3; ++i) Feed(Idle(Broadcast(2)));
    EXPECT_EQ(receiver.HouseCode(), 1);
    EXPECT_TRUE(receiver.Learning());
    EXPECT_TRUE(handled.empty());
    Feed(Idle(Broadcast(2)));
    EXPECT_EQ(receiver.HouseCode(), 2);
    EXPECT_FALSE(receiver.Learning());
    EXPECT_EQ(saved, (std::vector<int>{2}));
    EXPECT_NE(Traces().find("HOUSE CODE IS: 2"), std::string::npos);
    EXPECT_EQ(Actions(), (std::vector<int>{2}));
    // House code 1 is now another house, but a pump's status is taken from any.
    Feed(Frame(1, 0x10, 1, {0x86}) + Frame(1, 0x60, 7, Bytes(15, 0), 0x10) + Frame(1, 0x10, 7, Bytes(15, 0)));
    EXPECT_EQ(Actions(), (std::vector<int>{2, 7}));
}

TEST_F(PentairReceiver, AnInterruptedRunStartsCountingAgainAndAResetRelearnsWithoutASave) {
    Feed(Idle(Broadcast(2)) + Idle(Broadcast(2)) + Idle(Broadcast(3)) + Idle(Broadcast(2)) + Idle(Broadcast(2)));
    EXPECT_EQ(receiver.HouseCode(), 1);
    Feed(Idle(Broadcast(2)) + Idle(Broadcast(2)));
    EXPECT_EQ(receiver.HouseCode(), 2);
    receiver.ResetHouseCode();
    for (int i = 0; i < 4; ++i) Feed(Idle(Broadcast(2)));
    EXPECT_FALSE(receiver.Learning());
    EXPECT_EQ(saved, (std::vector<int>{2}));
}

}  // namespace
