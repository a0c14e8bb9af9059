// The RNET link against the simulated bus: framing of what arrives, the three send queues and
// their pacing, and the link's supervision.
#include <gtest/gtest.h>

#include "rnetfixture.h"

namespace {

using qmtest::RNETBus;

class RNETLinkTest : public RNETTest {
protected:
    void SetUp() override { Start(); }
    int Received(const std::string& start) { return TraceCount(" RECV: " + start); }
    bool ShowText() { return controller->ShowTextKeypad(Zone(0), CQMString("Hi"), 1, 0, 0) == 1; }
};

TEST_F(RNETLinkTest, CutsMessagesFromF0ToF7AcrossReadsAndDropsNoise) {
    const int handled = TraceCount(" HANDLED(CAV66)");
    const std::string first = RNETBus::StatusVolume(0, 1, 10);
    const std::string second = RNETBus::StatusVolume(0, 2, 12);
    Report("\x11\x22" + first.substr(0, 5));
    EXPECT_EQ(Received("{F0 00 01 70"), 0);
    Report(first.substr(5));
    EXPECT_EQ(Received("{F0 00 01 70"), 1);
    Report("noise" + second + first);
    EXPECT_EQ(Received("{F0 00 02 70"), 1);
    EXPECT_EQ(Received("{F0 00 01 70"), 2);
    const std::string log = TraceLog();
    EXPECT_LT(log.find(" RECV: {F0 00 02"), log.rfind(" RECV: {F0 00 01"));
    EXPECT_EQ(TraceCount(" HANDLED(CAV66)"), handled + 3);
}

TEST_F(RNETLinkTest, OverlongInputEmptiesTheBufferAndTheLinkGoesOn) {
    const std::vector<std::uint8_t> huge(1000, 0x41);
    EXPECT_EQ(link->ProcessIncomingData(huge.data(), 1000), 0);
    EXPECT_TRUE(Logged("AssertWrap(cav66i, 652)"));
    std::vector<std::uint8_t> open(999, 0x41);
    open[0] = 0xF0;
    EXPECT_EQ(link->ProcessIncomingData(open.data(), 999), 1);
    EXPECT_FALSE(Logged("AssertWrap(cav66i, 658)"));
    const std::string message = RNETBus::StatusVolume(0, 3, 10);
    link->ProcessIncomingData(reinterpret_cast<const std::uint8_t*>(message.data()), static_cast<int>(message.size()));
    EXPECT_TRUE(Logged("AssertWrap(cav66i, 658)"));
    Settle();
    EXPECT_EQ(Received("{F0 00 03 70"), 1);
    EXPECT_EQ(TraceCount(" RECV: {F0 41"), 0);
}

TEST_F(RNETLinkTest, TracesWhatNoComponentTookAndReportsShortMessages) {
    const int handled = TraceCount(" HANDLED(CAV66)");
    Report(RNETBus::Frame({0x05, 0x00, 0x70, 0x05, 0x00, 0x7F, 0x06, 1, 2, 3, 4, 5}));
    EXPECT_EQ(TraceCount(" UNHANDLED"), 1);
    Report(std::string("\xF0\x01\xF7", 3));
    EXPECT_TRUE(Logged("AssertWrap(cav66i, 831)"));
    EXPECT_EQ(TraceCount(" UNHANDLED"), 1);
    Report(RNETBus::StatusVolume(0, 0, 10));
    EXPECT_EQ(TraceCount(" HANDLED(CAV66)"), handled + 1);
}

TEST_F(RNETLinkTest, StatusWaitsASecondAfterACommandWhileTextsMayGo) {
    const std::size_t mark = Mark();
    ASSERT_EQ(controller->ExecuteGlobalCommand(1), 1);
    Settle();
    // The all-zones command went; the polls it asked for are queued behind it, the text after.
    ASSERT_EQ(Since(mark).size(), 1u);
    EXPECT_EQ(Since(mark)[0][12], 0xDD);
    ASSERT_TRUE(ShowText());
    Settle();
    ASSERT_EQ(Since(mark).size(), 2u);
    EXPECT_EQ(Since(mark)[1][7], 0x00);  // the text, a set-data message
    clock.Advance(1001);
    Settle();
    Drain(4);
    const auto sent = Since(mark);
    ASSERT_EQ(sent.size(), 5u);
    for (std::size_t i = 2; i < 5; ++i) EXPECT_EQ(sent[i][7], 0x01) << i;  // the zone requests
}

TEST_F(RNETLinkTest, PingsAfter20sAndFallsToNotRespondingAfter22s) {
    Report(std::string(1, '\0'));
    const int connected = TraceCount("> CCAV66Interface::Connected");
    clock.Advance(20001);
    Settle();
    EXPECT_EQ(TraceCount("> Ping"), 1);
    EXPECT_EQ(TraceCount("> Not Responding"), 0);
    clock.Advance(2000);
    Settle();
    EXPECT_EQ(TraceCount("> Not Responding"), 1);
    EXPECT_EQ(Line()->ConnectionState(), CBridge::kNotResponding);
    EXPECT_EQ(Line()->GetStatistics().nConnectionFailures, 1);

    // Commands queued while the bus was silent are dropped when it speaks again.
    Bus([&] { return bus.answering = false; });
    const std::size_t mark = Mark();
    ASSERT_EQ(controller->SetActiveSource(Zone(1), controller->Source(2)), 1);
    Settle();
    ASSERT_EQ(Since(mark).size(), 1u);  // the source select, which holds the rest 5 s
    Report(std::string(1, '\0'));
    EXPECT_EQ(Line()->ConnectionState(), CBridge::kConnected);
    EXPECT_EQ(TraceCount("> CCAV66Interface::Connected"), connected + 1);
    Drain();
    EXPECT_EQ(Since(mark).size(), 1u);
}

}  // namespace
