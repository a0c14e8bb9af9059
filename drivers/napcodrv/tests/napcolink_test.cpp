// The panel's line on the simulated GEM-X255: the CTS handshake and the security packet of each
// burst, one request awaited at a time, time-outs, and what the receive path makes of bad bytes.
#include "napcofixture.h"

#include "varkel/links/bridge.h"

namespace {

class NapcoLink : public qmtest::NapcoTest {};

TEST_F(NapcoLink, EachBurstOpensWithTheHandshakeAndTheSecurityPacketAndClosesWhenBothQueuesAreEmpty) {
    ASSERT_NO_FATAL_FAILURE(StartLearned(false));
    // The blocks with the user codes first, then the full status poll; the packet's digits with 0
    // as 10.
    const std::vector<std::string> start = Lines();
    ASSERT_GE(start.size(), 14u);
    EXPECT_EQ(start[0], "HANDSHAKE");
    EXPECT_EQ(start[1], "1A 06 00 00 00 00 01 02 03 04 05 06");
    const char* expected[] = {"04 80 00 00 00 00", "04 80 00 80 00 00", "04 80 01 00 00 00", "04 80 01 80 00 00",
                              "39 00 00 01 00 00", "39 00 00 02 00 00", "39 00 00 03 00 00", "39 00 00 04 00 00",
                              "39 00 00 05 00 00", "39 00 00 06 00 00", "39 00 00 07 00 00", "39 00 00 08 00 00"};
    for (std::size_t i = 0; i < std::size(expected); ++i) EXPECT_EQ(start[i + 2], expected[i]) << i;
    EXPECT_EQ(start.size(), 14u);
    EXPECT_EQ(TraceCount("InitComm() OK"), 1);
    EXPECT_TRUE(Traced("SEND: SecurityPacket"));
    EXPECT_TRUE(Traced("NOTICE: Security Sucess"));
    EXPECT_EQ(TraceCount("StopComm() OK"), 1);
    EXPECT_TRUE(Traced("SEND: C:39 AD1:0 AD2:8 S1:0 S2:0 D:"));
    EXPECT_TRUE(Traced("RECVMSG: 0x0039 12 BYTES"));
    EXPECT_FALSE(sim.Rts());
    // The code never reaches the trace, nor do the lines of memory that hold user codes.
    EXPECT_FALSE(Traced("SEND: C:1A"));
    EXPECT_FALSE(Traced("RECVADDR: 0x0000"));
    EXPECT_FALSE(Traced("RECVADDR: 0x01E0"));
    EXPECT_TRUE(Traced("RECVADDR: 0x01F0"));

    // The next burst opens the line anew.
    Taken();
    ASSERT_TRUE(After(10001));
    EXPECT_EQ(Lines().front(), "HANDSHAKE");
    EXPECT_EQ(Count("1A 06"), 2);
    EXPECT_EQ(TraceCount("InitComm() OK"), 2);
    EXPECT_EQ(TraceCount("StopComm() OK"), 2);
    auto lock = sim.Lock();
    EXPECT_EQ(sim.Sessions(), 2);
}

TEST_F(NapcoLink, ACodeShorterThanSixCharactersSendsNoSecurityPacket) {
    Start(false, "1234");
    {
        auto lock = sim.Lock();
        sim.SetSecurityCode("");
    }
    ASSERT_TRUE(Quiet()) << TraceLog();
    EXPECT_EQ(Count("1A"), 0);
    EXPECT_EQ(Count("39 00 00 08"), 1);
    EXPECT_FALSE(Traced("SEND: SecurityPacket"));
}

TEST_F(NapcoLink, ARefusedSecurityPacketClosesTheLineAndTheNextRequestSendsItAgain) {
    Start(false);
    {
        auto lock = sim.Lock();
        sim.SetSecurityCode("654321");
    }
    ASSERT_TRUE(PassUntil([&] { return TraceCount("WARNING: Security Failed") >= 2; })) << TraceLog();
    EXPECT_GE(TraceCount("StopComm() OK"), 2);
    EXPECT_EQ(Count("04"), 0);
    EXPECT_EQ(panel->NCommandsQueued(), 4);
    {
        auto lock = sim.Lock();
        sim.SetSecurityCode("123456");
    }
    ASSERT_TRUE(Quiet()) << TraceLog();
    EXPECT_EQ(Count("04 80"), 4);
}

TEST_F(NapcoLink, SilenceMarksEveryPartitionDropsTheRequestAndClosesTheLineUntilAValidFrame) {
    ASSERT_NO_FATAL_FAILURE(StartLearned(true));
    ASSERT_EQ(panel->NPartitions(), 3);
    EXPECT_FALSE(Area(0)->HasState(CSecPartition::kLinkLost));
    sim.SetAnswering(false);
    Taken();
    Advance(10001);
    ASSERT_TRUE(CommUntil([&] { return panel->Waiting(); }));
    const int queued = panel->NPollQueued();
    Advance(5001);
    system->IdlePass();
    EXPECT_TRUE(Traced("Warning: Timeout waiting for response"));
    EXPECT_FALSE(panel->Waiting());
    EXPECT_FALSE(panel->LinkOpen());
    EXPECT_EQ(panel->NPollQueued(), queued);
    for (int area = 0; area < 3; ++area) EXPECT_TRUE(Area(area)->HasState(CSecPartition::kLinkLost)) << area;

    // The dropped security packet left the queue as it was; the next request reopens the line, and
    // its reply clears the mark.
    sim.SetAnswering(true);
    ASSERT_TRUE(Quiet()) << TraceLog();
    EXPECT_GE(Count("HANDSHAKE"), 2);
    for (int area = 0; area < 3; ++area) EXPECT_FALSE(Area(area)->HasState(CSecPartition::kLinkLost)) << area;
}

TEST_F(NapcoLink, APanelThatHoldsCtsLowNeverOpensTheLine) {
    Start(false);
    {
        auto lock = sim.Lock();
        sim.SetBusy(true);
    }
    system->CommPass();
    EXPECT_TRUE(Traced("InitComm() failed waiting for CTS to go HIGH (panel busy)"));
    EXPECT_FALSE(panel->LinkOpen());
    EXPECT_EQ(Count("HANDSHAKE"), 0);
    EXPECT_EQ(panel->NCommandsQueued(), 4);
    {
        auto lock = sim.Lock();
        sim.SetBusy(false);
    }
    ASSERT_TRUE(Quiet()) << TraceLog();
    EXPECT_EQ(Count("HANDSHAKE"), 1);
}

TEST_F(NapcoLink, BadBytesAreDroppedOneByOneAPartialFrameIsSkippedAndStatusMessagesComeBetween) {
    ASSERT_NO_FATAL_FAILURE(StartLearned(true));
    const auto errors = [&] { return panel->CommThread()->GetStatistics().nReceiveErrors; };

    // A frame that says it holds 129 bytes: each of its bytes in turn, then the frame after it.
    std::string bad = qmtest::GemX255Simulator::Frame(0x86, 57, {0, 8, 0, 0}, std::vector<std::uint8_t>(129, 0));
    const int before = errors();
    Feed(bad.substr(0, 8));
    EXPECT_GE(errors(), before + 1);

    // A checksum that does not match, then a status message: the message is applied at once while
    // a reply is still awaited.
    std::string spoiled = qmtest::GemX255Simulator::Frame(0x86, 57, {0, 8, 0, 0}, {1});
    spoiled.back() = static_cast<char>(spoiled.back() ^ 1);
    Feed(spoiled + std::string{1, 6, 1, static_cast<char>(128), 0, 0});
    EXPECT_TRUE(Area(0)->HasState(CSecPartition::kArmed));
    EXPECT_TRUE(Traced("STATMSG: 01 06 01 80 00 00"));

    // A cut-off frame before a reply: skipped to the reply, which is taken.
    {
        auto lock = sim.Lock();
        sim.CutNextReply();
    }
    ASSERT_TRUE(After(10001)) << TraceLog();
    EXPECT_TRUE(Traced("WARNING: Partial RX"));
    EXPECT_TRUE(Traced("WARING: Skipping 20 BYTES"));
    EXPECT_FALSE(Traced("Warning: Timeout"));

    // A memory block still arriving whose data, as sent, holds a whole frame of another key: the
    // block is kept until it is all there.
    const std::string fake = qmtest::GemX255Simulator::Frame(0x55, 64, {0, 0, 1, 0}, {});
    const std::vector<std::uint8_t> keys = CNapcoFrame{4, 128, {}, std::vector<std::uint8_t>(128, 0)}.Encode();
    std::vector<std::uint8_t> data(128, 0);
    for (std::size_t i = 0; i < fake.size(); ++i) data[i] = static_cast<std::uint8_t>(fake[i]) ^ keys[7 + i];
    const std::vector<std::uint8_t> block = CNapcoFrame{4, 128, {}, data}.Encode();
    ASSERT_EQ(std::string(block.begin() + 7, block.begin() + 7 + static_cast<long>(fake.size())), fake);
    Feed(std::string(block.begin(), block.begin() + 40));
    Feed(std::string(block.begin() + 40, block.end()));
    EXPECT_TRUE(Traced("RECVMSG: 0x0004 128 BYTES"));
    EXPECT_FALSE(Traced("WARNING: Security Failed"));

    // More than the buffer at once: all of it goes, and the line goes on.
    Feed(std::string(1001, '\x01'));
    EXPECT_TRUE(Asserted(".\\napco.cpp", 605));
    Taken();
    ASSERT_TRUE(After(10001)) << TraceLog();
    EXPECT_EQ(Count("39 00 00 08"), 3);
}

}  // namespace
