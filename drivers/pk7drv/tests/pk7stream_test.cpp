// The streams on the fake clock against the simulated remote: opening, two packets in flight,
// resends, the remote losing a stream, downloads, packet filling, and the link's statistics.
#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "drivers/pk7drv/tests/pk7linkfixture.h"

namespace {

using pk7test::Bytes;
using pk7test::Sim;

class PK7Stream : public pk7test::LinkFixture {
protected:
    // A command stream the remote has opened.
    CPK7Stream& OpenCommandStream() {
        CPK7Stream& stream = AddStream(0, CPK7Stream::kCommand);
        Turn(501);
        EXPECT_EQ(stream.State(), CPK7Stream::kReady);
        return stream;
    }
    static void Queue(CPK7Stream& stream, const Bytes& payload) {
        stream.NewPacket()->PutBytes(payload.data(), static_cast<int>(payload.size()));
    }
    std::vector<int> SequencesOn(std::uint8_t stream) const {
        std::vector<int> numbers;
        for (const Sim::Frame& frame : FramesOn(stream)) numbers.push_back(frame.sequence);
        return numbers;
    }
};

TEST_F(PK7Stream, OpensEvery500msUntilAcknowledgedAndFailsAfterMoreThan5Retries) {
    remote.answerOpens = false;
    CPK7Stream& stream = AddStream(0, CPK7Stream::kCommand);
    EXPECT_FALSE(Turn(500));
    for (int open = 1; open <= 7; ++open) {
        EXPECT_TRUE(Turn(1)) << open;
        EXPECT_FALSE(Turn(500)) << open;
    }
    EXPECT_EQ(stream.State(), CPK7Stream::kFailed);
    EXPECT_FALSE(Turn(1000));
    EXPECT_EQ(SequencesOn(0), std::vector<int>(7, 0));
    EXPECT_EQ(TraceCount("Open Stream"), 7);
}

TEST_F(PK7Stream, SendsTwoPacketsAtATimeNumberedFrom1) {
    CPK7Stream& stream = OpenCommandStream();
    for (std::uint8_t b : {0xA1, 0xA2, 0xA3}) Queue(stream, {b});
    EXPECT_TRUE(Turn());
    EXPECT_EQ(SequencesOn(0), (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(Traced("(1)TX STRM:0x00 SEQ:0x02 1 BYTES"));
    EXPECT_EQ(stream.QueuedPackets(), 1);
    EXPECT_EQ(stream.State(), CPK7Stream::kReady);
    EXPECT_TRUE(Turn());
    EXPECT_EQ(SequencesOn(0), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(remote.delivered[0], (Bytes{0xA1, 0xA2, 0xA3}));
    EXPECT_EQ(stream.QueuedPackets(), 0);
    EXPECT_FALSE(Turn(1000));
    EXPECT_EQ(stream.State(), CPK7Stream::kReady);
}

TEST_F(PK7Stream, TheHeadAloneIsResentAfter250msAndFailsAfterMoreThan5Retries) {
    CPK7Stream& stream = OpenCommandStream();
    remote.answerData = false;
    Queue(stream, {1});
    Queue(stream, {2});
    Turn();
    EXPECT_FALSE(Turn(250));
    for (int resend = 1; resend <= 7; ++resend) {
        EXPECT_TRUE(Turn(1)) << resend;
        EXPECT_FALSE(Turn(250)) << resend;
    }
    EXPECT_EQ(SequencesOn(0), (std::vector<int>{0, 1, 2, 1, 1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(TraceCount("(2)TX STRM:0x00 SEQ:0x01 1 BYTES"), 7);
    EXPECT_EQ(stream.State(), CPK7Stream::kFailed);
    EXPECT_EQ(stream.Resends(), 7);
}

// The remote's answer counts from its last good frame: a lost answer is made good by the next.
TEST_F(PK7Stream, ALostAcknowledgementIsCoveredByTheNextOne) {
    CPK7Stream& stream = OpenCommandStream();
    Queue(stream, {1});
    Queue(stream, {2});
    remote.AddFault(Sim::Fault::kDrop);
    Turn();
    EXPECT_EQ(remote.delivered[0], (Bytes{1, 2}));
    EXPECT_EQ(stream.QueuedPackets(), 0);
    EXPECT_EQ(stream.Resends(), 0);
}

// An answer that matches nothing in flight has the head sent again after 50 ms; an unmatched 1
// starts the numbering again.
TEST_F(PK7Stream, AnUnmatchedAcknowledgementBringsTheResendForward) {
    CPK7Stream& stream = OpenCommandStream();
    remote.answerData = false;
    Queue(stream, {1});
    Queue(stream, {2});
    Turn();
    stream.OnAck(9);
    EXPECT_EQ(stream.State(), CPK7Stream::kWaiting);
    EXPECT_FALSE(Turn(50));
    EXPECT_TRUE(Turn(1));
    EXPECT_EQ(SequencesOn(0), (std::vector<int>{0, 1, 2, 1}));
    stream.OnAck(1);
    EXPECT_EQ(stream.State(), CPK7Stream::kReady);
    Turn();
    EXPECT_EQ(SequencesOn(0), (std::vector<int>{0, 1, 2, 1, 1, 2}));
}

TEST_F(PK7Stream, AnAcknowledgementOf0RenumbersTheQueueFromAFreshOpen) {
    CPK7Stream& stream = OpenCommandStream();
    Queue(stream, {1});
    Queue(stream, {2});
    Turn();
    Queue(stream, {3});
    Queue(stream, {4});
    remote.Forget(0);
    Turn();
    EXPECT_EQ(stream.State(), CPK7Stream::kOpening);
    EXPECT_EQ(stream.QueuedPackets(), 2);
    EXPECT_EQ(stream.QueuedPacket(0).Sequence(), 0);
    Turn(501);
    Turn();
    EXPECT_EQ(SequencesOn(0), (std::vector<int>{0, 1, 2, 3, 4, 0, 1, 2}));
    EXPECT_EQ(remote.delivered[0], (Bytes{1, 2, 3, 4}));
    EXPECT_EQ(stream.QueuedPackets(), 0);
}

TEST_F(PK7Stream, SequenceNumbersRunTo255AndThenFrom1) {
    CPK7Stream& stream = OpenCommandStream();
    for (int i = 0; i < 256; ++i) Queue(stream, {static_cast<std::uint8_t>(i)});
    for (int turn = 0; turn < 200 && stream.QueuedPackets() > 0; ++turn) Turn();
    std::vector<int> expected{0};
    for (int i = 0; i < 256; ++i) expected.push_back(i % 255 + 1);
    EXPECT_EQ(SequencesOn(0), expected);
    EXPECT_EQ(remote.delivered[0].size(), 256u);
}

TEST_F(PK7Stream, ADownloadStreamCompletesWhenEveryPacketIsAcknowledged) {
    CPK7Stream& stream = AddStream(5, CPK7Stream::kDownload);
    Bytes data(3000);
    std::iota(data.begin(), data.end(), 0);
    stream.SendBuffer(data.data(), static_cast<int>(data.size()));
    ASSERT_EQ(stream.QueuedPackets(), 4);
    EXPECT_EQ(stream.QueuedPacket(1).Length(), 1024);
    EXPECT_EQ(stream.QueuedPacket(3).Length(), 952);
    Turn(501);
    for (int turn = 0; turn < 10 && stream.State() != CPK7Stream::kComplete; ++turn) Turn();
    EXPECT_EQ(stream.State(), CPK7Stream::kComplete);
    EXPECT_TRUE(Traced("Stream ID 5 closed (complete)"));
    Bytes expected{0xB8, 0x0B, 0, 0};
    expected.insert(expected.end(), data.begin(), data.end());
    EXPECT_EQ(remote.delivered[5], expected);
    EXPECT_FALSE(Turn(1000));
}

TEST_F(PK7Stream, SendFileQueuesTheFileOrNothing) {
    CPK7Stream& stream = AddStream(1, CPK7Stream::kDownload);
    EXPECT_FALSE(stream.SendFile(u"C:\\QUILLMONT\\TABLET\\PK7\\PK7_CODE_01_02_03_04.BIN"));
    EXPECT_EQ(stream.QueuedPackets(), 0);
    root.WriteFile("QUILLMONT/TABLET/PK7/PK7_CODE_01_02_03_04.BIN", std::string(1500, 'f'));
    EXPECT_TRUE(stream.SendFile(u"C:\\QUILLMONT\\TABLET\\PK7\\PK7_CODE_01_02_03_04.BIN"));
    ASSERT_EQ(stream.QueuedPackets(), 3);
    EXPECT_EQ(Bytes(stream.QueuedPacket(0).Payload(), stream.QueuedPacket(0).Payload() + 4), (Bytes{0xDC, 0x05, 0, 0}));
    EXPECT_EQ(stream.QueuedPacket(1).Length(), 1024);
    EXPECT_EQ(stream.QueuedPacket(2).Length(), 476);
    // An empty buffer is its length alone.
    CPK7Stream& empty = AddStream(2, CPK7Stream::kDownload);
    empty.SendBuffer(nullptr, 0);
    EXPECT_EQ(empty.QueuedPackets(), 1);
}

TEST_F(PK7Stream, LastOpenPacketKeepsWholeCommandsBelow1400EncodedBytes) {
    CPK7Stream& stream = AddStream(0, CPK7Stream::kCommand);
    CPK7Packet* first = stream.LastOpenPacket(10);
    // 650 bytes that are all escaped: 1300 encoded.
    first->PutBytes(Bytes(650, 0x7E).data(), 650);
    EXPECT_EQ(stream.LastOpenPacket(99), first);
    CPK7Packet* second = stream.LastOpenPacket(100);
    EXPECT_NE(second, first);
    EXPECT_EQ(stream.QueuedPackets(), 2);
    EXPECT_EQ(stream.LastOpenPacket(1), second);
    // Once numbered, a packet takes nothing more.
    remote.answerData = false;
    Turn(501);
    Turn();
    EXPECT_EQ(second->Sequence(), 2);
    CPK7Packet* third = stream.LastOpenPacket(1);
    EXPECT_NE(third, second);
    EXPECT_EQ(stream.QueuedPackets(), 3);
    // Made before the queue is looked at: the comparison's two sides may be taken in either order.
    const CPK7Packet* fourth = stream.NewPacket();
    EXPECT_EQ(fourth, &stream.QueuedPacket(3));
}

TEST_F(PK7Stream, RestartEmptiesTheStreamAndOpensItAgain) {
    CPK7Stream& stream = OpenCommandStream();
    remote.answerData = false;
    Queue(stream, {1});
    Turn();
    stream.SetFontSize(16);
    stream.Restart();
    EXPECT_EQ(stream.State(), CPK7Stream::kOpening);
    EXPECT_EQ(stream.QueuedPackets(), 0);
    EXPECT_EQ(stream.FontSize(), 0);
    EXPECT_EQ(stream.Restarts(), 1);
    Turn(501);
    EXPECT_EQ(stream.State(), CPK7Stream::kReady);
    EXPECT_EQ(SequencesOn(0), (std::vector<int>{0, 1, 0}));
}

// Out of the waiting state an answer other than the next number resets the numbering.
TEST_F(PK7Stream, AnAcknowledgementWhileReadyResetsTheSequence) {
    CPK7Stream& stream = OpenCommandStream();
    stream.OnAck(5);
    EXPECT_TRUE(Traced("Resetting Sequence to 0x05"));
    EXPECT_EQ(stream.NextSequence(), 5);
    Queue(stream, {1});
    Turn();
    EXPECT_EQ(SequencesOn(0), (std::vector<int>{0, 5}));
}

Bytes Longs(std::initializer_list<std::uint32_t> values) {
    Bytes bytes;
    for (std::uint32_t v : values)
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    return bytes;
}

Bytes MeasurementPayload(const CPK7Packet& packet) { return Bytes(packet.Payload(), packet.Payload() + packet.Length()); }

TEST_F(PK7Stream, TheMeasurementPacketCarriesTheRateResendsRestartsAndDelays) {
    CPK7Stream& stream = OpenCommandStream();
    // Two answers, 40 and 20 ms after their sends, and one resend.
    Queue(stream, {1});
    PumpAll();
    clock.Advance(40);
    Exchange();
    remote.AddFault(Sim::Fault::kDrop);
    Queue(stream, {2});
    Turn();
    Turn(251);
    Queue(stream, {3});
    PumpAll();
    clock.Advance(20);
    Exchange();
    stream.Restart();
    EXPECT_EQ(stream.SmallestDelay(), 20);
    EXPECT_EQ(stream.LargestDelay(), 40);
    EXPECT_EQ(stream.Resends(), 1);

    stream.SendSpeedPacket();
    ASSERT_EQ(stream.QueuedPackets(), 1);
    Bytes expected{13, 255, 0x78, 0x05};
    const Bytes values = Longs({0, 1, 1, 20, (40 + 0 + 20) / 100, 40});
    expected.insert(expected.end(), values.begin(), values.end());
    expected.resize(1404, 0);
    EXPECT_EQ(MeasurementPayload(stream.QueuedPacket(0)), expected);

    stream.ResetStats();
    EXPECT_EQ(stream.Resends(), 0);
    EXPECT_EQ(stream.Restarts(), 0);
    EXPECT_EQ(stream.SmallestDelay(), 1000);
    EXPECT_EQ(stream.LargestDelay(), 0);
    EXPECT_EQ(stream.AverageDelay(), 0);

    // More than 10000 bytes counted over more than a second give the bit rate.
    for (int i = 0; i < 8; ++i) stream.SendSpeedPacket();
    EXPECT_EQ(stream.BitRate(), 0);
    clock.Advance(2000);
    stream.SendSpeedPacket();
    EXPECT_EQ(stream.BitRate(), 11200 * 8000 / 2000);
    ASSERT_EQ(stream.QueuedPackets(), 10);
    const Bytes last = MeasurementPayload(stream.QueuedPacket(9));
    EXPECT_EQ(Bytes(last.begin() + 4, last.begin() + 28), Longs({44800, 0, 0, 1000, 0, 0}));
    stream.ResetStats();
    EXPECT_EQ(stream.BitRate(), 0);
}

}  // namespace
