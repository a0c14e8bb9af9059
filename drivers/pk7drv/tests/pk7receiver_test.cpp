// The remote's datagrams taken apart: frames found among stray bytes, keep-alives, cut and
// damaged frames; then each frame handled against the remote's streams.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drivers/pk7drv/tests/pk7linkfixture.h"

namespace {

using pk7test::Bytes;
using pk7test::Sim;

std::string Encode(std::uint8_t stream, std::uint8_t sequence, const Bytes& payload) { return Sim::Encode({stream, sequence, payload}); }

class PK7Receiver : public pk7test::LinkFixture {
protected:
    void Feed(const std::string& datagram) {
        receiver.Receive(reinterpret_cast<const std::uint8_t*>(datagram.data()), static_cast<int>(datagram.size()));
    }
};

// Frames of a stream the remote has not opened are handed on as messages: what came through
// each datagram list shows what the parser made of it.
TEST_F(PK7Receiver, FramesAreFoundWhateverSurroundsThem) {
    const std::string a = Encode(0x81, 1, {0xA1});
    const std::string b = Encode(0x81, 2, {0x1B, 0x24, 0x7E});
    struct Case {
        const char* what;
        std::vector<std::string> datagrams;
        std::vector<Bytes> messages;
        const char* traced;
        int traceCount;
    };
    const std::vector<Case> cases = {
        {"two in one datagram", {a + b}, {{0xA1}, {0x1B, 0x24, 0x7E}}, nullptr, 0},
        {"one over two", {b.substr(0, 5), b.substr(5)}, {{0x1B, 0x24, 0x7E}}, "Paritial RX2", 1},
        {"missing start byte", {Encode(0x80, 1, {0xA2}).substr(1)}, {{0xA2}}, nullptr, 0},
        {"doubled start byte", {"$$" + a.substr(1)}, {{0xA1}}, nullptr, 0},
        {"stray bytes", {"xyz" + a}, {{0xA1}}, "WARNING: Unexpected byte in stream", 2},
        {"keep-alive before a frame", {"$\x7E" + a}, {{0xA1}}, "Radio Keep-Alive", 1},
        {"bad checksum", {Sim::Encode({0x81, 1, {0xA1}}, true) + b}, {{0x1B, 0x24, 0x7E}}, "WARNING: CheckSum Mismatch", 1},
        {"oversize length", {std::string("$\x81\x01\xDD\x05junk", 9) + a}, {{0xA1}}, "WARNING: Invalid Payload Size", 1},
        // An escape byte before an unknown code stands for itself and takes the code with it.
        {"unknown escape code", {std::string("$\x81\x01\x01\x00\x1B\x41\x62", 8) + a}, {{0x1B}, {0xA1}}, nullptr, 0},
    };
    for (const Case& c : cases) {
        messages.clear();
        const int tracedBefore = c.traced ? TraceCount(c.traced) : 0;
        for (const std::string& datagram : c.datagrams) Feed(datagram);
        EXPECT_EQ(messages, c.messages) << c.what;
        EXPECT_EQ(receiver.Held(), 0) << c.what;
        if (c.traced) {
            EXPECT_EQ(TraceCount(c.traced) - tracedBefore, c.traceCount) << c.what;
        }
    }
}

TEST_F(PK7Receiver, KeepAlivesAndGoodFramesMakeSureOfAPageAndDamagedOnesDoNot) {
    remote.SendKeepAlive();
    Collect();
    EXPECT_EQ(pagesEnsured, 1);
    EXPECT_TRUE(messages.empty());
    remote.AddFault(Sim::Fault::kDamage);
    remote.SendFrame({0x81, 1, {1}});
    Collect();
    EXPECT_EQ(pagesEnsured, 1);
    // A frame the radio cut in two counts once, when its second half is in.
    remote.AddFault(Sim::Fault::kSplit);
    remote.SendFrame({0x81, 1, {1}});
    Collect();
    EXPECT_EQ(pagesEnsured, 2);
    EXPECT_EQ(messages, (std::vector<Bytes>{{1}}));
}

// A frame that claims more than came swallows what follows until its length is in; the
// checksum then throws it out and the parser goes on.
TEST_F(PK7Receiver, AFrameClaimingMoreThanCameDoesNotWedgeTheParser) {
    Feed(std::string("$\x81\x01\x20\x00", 5));
    const std::string a = Encode(0x81, 1, {0xA1});
    for (int i = 0; i < 4; ++i) Feed(a);
    EXPECT_EQ(TraceCount("Paritial RX2"), 5);
    Feed(a);
    EXPECT_EQ(TraceCount("WARNING: CheckSum Mismatch"), 1);
    EXPECT_TRUE(messages.empty());
    Feed(a);
    EXPECT_EQ(messages.size(), 1u);
}

TEST_F(PK7Receiver, ABufferThatWouldOverflowIsReportedAndEmptied) {
    Feed(std::string("$\x81\x01\xDC\x05", 5) + std::string(1200, 'x'));
    EXPECT_EQ(receiver.Held(), 1205);
    EXPECT_FALSE(CCallLog::Contains("AssertWrap(pk7device, 1203)"));
    Feed(Encode(0x81, 1, Bytes(300, 0xA3)));
    EXPECT_TRUE(CCallLog::Contains("AssertWrap(pk7device, 1203)"));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], Bytes(300, 0xA3));
    EXPECT_EQ(receiver.Held(), 0);
}

// Through the simulated remote from here on: the answers are what the remote heard.
TEST_F(PK7Receiver, AcknowledgementsGoToTheirStream) {
    CPK7Stream& command = AddStream(0, CPK7Stream::kCommand);
    EXPECT_TRUE(Turn(501));
    EXPECT_TRUE(Traced("Open Stream"));
    EXPECT_TRUE(Traced("RX ACK:00 SEQ:01"));
    EXPECT_EQ(command.State(), CPK7Stream::kReady);
    EXPECT_EQ(command.NextSequence(), 1);
    EXPECT_TRUE(messages.empty());
}

TEST_F(PK7Receiver, ARemoteOpensAStreamWithSequence0AndGets1) {
    remote.OpenStream(0x80);
    Collect();
    ASSERT_NE(FindStream(0x80), nullptr);
    EXPECT_EQ(FindStream(0x80)->Kind(), CPK7Stream::kInbound);
    EXPECT_EQ(FindStream(0x80)->State(), CPK7Stream::kReady);
    EXPECT_EQ(FindStream(0x80)->ExpectedSequence(), 1);
    EXPECT_EQ(inboundOpens, 1);
    EXPECT_TRUE(Traced("Creating StreamID 0x80 Inbound"));
    Exchange();
    EXPECT_EQ(remote.answers[0x80], (Bytes{1}));
    EXPECT_TRUE(messages.empty());
}

TEST_F(PK7Receiver, RepeatedAndOutOfOrderFramesAreAcknowledgedWithTheExpectedNumberAndHandledOnce) {
    remote.OpenStream(0x80);
    Collect();
    remote.AddFault(Sim::Fault::kRepeat);
    remote.SendMessage(0x80, {1});
    Collect();
    Exchange();
    EXPECT_EQ(messages, (std::vector<Bytes>{{1}}));
    EXPECT_EQ(remote.answers[0x80], (Bytes{1, 2, 2}));
    // Message 3 overtakes message 2: it is sent back to wait, and comes again once 2 is in.
    remote.AddFault(Sim::Fault::kHoldBack);
    remote.SendMessage(0x80, {2});
    remote.SendMessage(0x80, {3});
    Collect();
    Exchange();
    EXPECT_EQ(messages, (std::vector<Bytes>{{1}, {2}}));
    EXPECT_EQ(remote.answers[0x80], (Bytes{1, 2, 2, 2, 3}));
    remote.Resend(0x80);
    Collect();
    Exchange();
    EXPECT_EQ(messages, (std::vector<Bytes>{{1}, {2}, {3}}));
    EXPECT_EQ(FindStream(0x80)->ExpectedSequence(), 4);
}

// A damaged message goes unanswered, and the remote sends it again.
TEST_F(PK7Receiver, ADamagedFrameIsResentByTheRemote) {
    remote.OpenStream(0x80);
    Collect();
    remote.AddFault(Sim::Fault::kDamage);
    remote.SendMessage(0x80, {9});
    Collect();
    Exchange();
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(remote.answers[0x80], (Bytes{1}));
    remote.Resend(0x80);
    Collect();
    Exchange();
    EXPECT_EQ(messages, (std::vector<Bytes>{{9}}));
    EXPECT_EQ(remote.answers[0x80], (Bytes{1, 2}));
}

TEST_F(PK7Receiver, OtherFramesAreHandedOnAndAcknowledgedWithTheNextNumberWhere255IsFollowedBy1) {
    remote.OpenStream(0x80);
    Collect();
    FindStream(0x80)->SetExpectedSequence(255);
    remote.SendFrame({0x80, 255, {5}});
    // No stream: handed on all the same, and answered.
    remote.SendFrame({0x90, 7, {6}});
    remote.SendFrame({0x91, 255, {}});
    Collect();
    Exchange();
    EXPECT_EQ(messages, (std::vector<Bytes>{{5}, {6}, {}}));
    EXPECT_EQ(FindStream(0x80)->ExpectedSequence(), 1);
    EXPECT_EQ(remote.answers[0x80], (Bytes{1, 1}));
    EXPECT_EQ(remote.answers[0x90], (Bytes{8}));
    EXPECT_EQ(remote.answers[0x91], (Bytes{1}));
    EXPECT_EQ(FindStream(0x90), nullptr);
}

}  // namespace
