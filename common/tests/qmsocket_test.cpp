#include "common/qmsocket.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <optional>

#include "common/receiveprogress.h"
#include "platform/clock.h"
#include "platform/debugoutput.h"
#include "tests/support/fakecontroller.h"

namespace {

using qmtest::WireRecord;

class TestOwner : public CQMSocketOwner {
public:
    int IsLoginMode() const override { return loginMode; }
    CQMString IdentityText(int index) const override { return CQMString(identities[index]); }
    void SetNotifyPending() override { ++notifications; }

    int loginMode = 0;
    const char* identities[3] = {"", "", ""};
    int notifications = 0;
};

class ProgressLog : public CReceiveProgress {
public:
    struct Entry {
        std::int16_t messageId, senderId;
        std::int32_t received, size;
        bool operator==(const Entry&) const = default;
    };
    void OnReceiveProgress(std::int16_t messageId, std::int16_t senderId, std::int32_t received, std::int32_t size) override {
        entries.push_back({messageId, senderId, received, size});
    }
    std::vector<Entry> entries;
};

bool IsAssertionReport(const platform::DebugCapture& capture) { return capture.Contains(u"A: qmsocket.cpp(line"); }

class ControllerLink : public ::testing::Test {
protected:
    void SetUp() override { socket.SetOwner(&owner); }

    void Open(int anonymousLogin = 0) {
        ASSERT_EQ(socket.Connect(controller.Address(), anonymousLogin), 1);
        ASSERT_TRUE(controller.WaitForLink());
    }

    WireRecord TakeRecord() {
        const QMT_HEADER* header = socket.NextMessage();
        EXPECT_NE(header, nullptr);
        if (!header) return {};
        const auto* data = reinterpret_cast<const std::uint8_t*>(header + 1);
        WireRecord record{header->nSenderID, header->nMessageID, {data, data + header->nDataSize}};
        socket.Consume(header, static_cast<int>(sizeof(QMT_HEADER)) + header->nDataSize);
        return record;
    }

    // Reads until the socket has received `total` bytes in all, taking every record completed on the way.
    std::vector<WireRecord> ReceiveUpTo(std::int64_t total) {
        std::vector<WireRecord> records;
        auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(qmtest::FakeController::kWaitMs);
        while (std::chrono::steady_clock::now() < deadline) {
            int result = socket.Receive(socket.BytesReceived() < total ? 20 : -1);
            if (result == 3) {
                records.push_back(TakeRecord());
            } else if (result == 0) {
                ADD_FAILURE() << "the link closed";
                break;
            } else if (result == 1 && socket.BytesReceived() >= total) {
                break;
            }
        }
        return records;
    }

    // Waits (in real time) until the controller's bytes wait at the socket, without reading them:
    // a link with input waiting is one the client must not write to.
    void AwaitInput() {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(qmtest::FakeController::kWaitMs);
        while (socket.CanWrite() && std::chrono::steady_clock::now() < deadline) {
        }
        ASSERT_FALSE(socket.CanWrite());
    }

    // Every record the controller got before the marker record that the client sends now.
    std::vector<WireRecord> ReceivedBeforeMarker() {
        CQMMSG marker(0, 999);
        EXPECT_EQ(socket.Send(marker), 1);
        EXPECT_TRUE(controller.WaitForRecord(999));
        std::vector<WireRecord> records = controller.Received();
        records.pop_back();
        return records;
    }

    qmtest::FakeController controller;
    TestOwner owner;
    CQMSocket socket;
};

TEST_F(ControllerLink, GreetsThenFramesRecordsBothWaysWithNothingBetween) {
    Open();
    std::vector<std::uint8_t> greeting = controller.Greeting();
    EXPECT_EQ(std::string(greeting.begin(), greeting.end()), "CONNECTSERVERHOST\r\n\r\n");
    EXPECT_EQ(owner.notifications, 1);

    CQMMSG request(3, 100);
    request.PutInt(7);
    CQMMSG empty(5, 101);
    ASSERT_EQ(socket.Send(request), 1);
    ASSERT_EQ(socket.Send(empty), 1);
    WireRecord got;
    ASSERT_TRUE(controller.WaitForRecord(101, &got));
    std::vector<WireRecord> expected = {{3, 100, {7, 0, 0, 0}}, {5, 101, {}}};
    EXPECT_EQ(controller.Received(), expected);
    EXPECT_EQ(socket.BytesSent(), 21 + 12 + 8);

    // Two records in one read: both come out, the second without reading again.
    std::vector<WireRecord> answers = {{0x7fff, 4120, {1, 2, 3}}, {4, 101, {9, 8, 7, 6, 5}}};
    std::vector<std::uint8_t> stream = qmtest::Frame(answers);
    controller.SendNow(stream);
    AwaitInput();
    ASSERT_EQ(socket.Receive(1000), 2);
    ASSERT_EQ(socket.BytesReceived(), static_cast<std::int64_t>(stream.size()));
    ASSERT_EQ(socket.Receive(-1), 3);
    EXPECT_EQ(TakeRecord(), answers[0]);
    ASSERT_EQ(socket.Receive(-1), 3);
    EXPECT_EQ(TakeRecord(), answers[1]);
    EXPECT_EQ(socket.Receive(-1), 1);
    EXPECT_FALSE(socket.HasData());
    EXPECT_TRUE(controller.Failures().empty());
}

TEST_F(ControllerLink, AnonymousLoginFollowsTheGreeting) {
    owner.identities[0] = "00-0E-C6-01-02-03";
    owner.identities[1] = "none";
    owner.identities[2] = "4.20";
    Open(1);
    WireRecord login;
    ASSERT_TRUE(controller.WaitForRecord(27, &login));
    EXPECT_EQ(login.senderId, 0);

    std::vector<std::uint8_t> expected;
    auto putString = [&](const std::string& text) {
        qmtest::AppendInt32(expected, static_cast<std::int32_t>(text.size()));
        expected.insert(expected.end(), text.begin(), text.end());
        expected.resize((expected.size() + 3) & ~std::size_t{3}, 0);
    };
    qmtest::AppendInt32(expected, 369);
    qmtest::AppendInt32(expected, 5);  // client type -1 becomes the owner's default
    putString("5.5 Build 115.0 Rel");
    qmtest::AppendInt32(expected, 16);
    expected.resize(expected.size() + 16, 0);
    qmtest::AppendInt32(expected, 6);
    putString("00-0E-C6-01-02-03");
    putString("none");
    putString("4.20");
    EXPECT_EQ(login.data, expected);
    EXPECT_EQ(controller.Received().size(), 1u);
}

TEST_F(ControllerLink, RecordSplitAtEveryBytePositionKeepsItsFraming) {
    Open();
    // The first record's odd length leaves the second one's header off the 4-byte grid.
    std::vector<WireRecord> records = {{2, 500, {1, 2, 3, 4, 5}}, {0x7fff, 4120, {10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21}}};
    std::vector<std::uint8_t> stream = qmtest::Frame(records);
    for (std::size_t split = 1; split < stream.size(); ++split) {
        SCOPED_TRACE("split after byte " + std::to_string(split));
        std::int64_t base = socket.BytesReceived();
        controller.SendNow({stream.begin(), stream.begin() + static_cast<std::ptrdiff_t>(split)});
        std::vector<WireRecord> got = ReceiveUpTo(base + static_cast<std::int64_t>(split));
        controller.SendNow({stream.begin() + static_cast<std::ptrdiff_t>(split), stream.end()});
        std::vector<WireRecord> rest = ReceiveUpTo(base + static_cast<std::int64_t>(stream.size()));
        got.insert(got.end(), rest.begin(), rest.end());
        ASSERT_EQ(got, records);
        ASSERT_FALSE(socket.HasData());
    }
}

TEST_F(ControllerLink, ProgressCountsTheDataHeldSoFar) {
    ProgressLog progress;
    socket.SetReceiveProgress(&progress);
    Open();
    std::vector<std::uint8_t> stream = qmtest::Frame({{9, 8130, std::vector<std::uint8_t>(10, 0xAB)}});
    controller.SendNow({stream.begin(), stream.begin() + 8});
    EXPECT_TRUE(ReceiveUpTo(8).empty());  // the header alone is bytes, not a record
    EXPECT_EQ(socket.Receive(-1), 1);
    controller.SendNow({stream.begin() + 8, stream.begin() + 12});
    ReceiveUpTo(12);
    EXPECT_EQ(socket.Receive(-1), 1);
    controller.SendNow({stream.begin() + 12, stream.end()});
    ASSERT_EQ(ReceiveUpTo(18).size(), 1u);
    ASSERT_GE(progress.entries.size(), 3u);
    EXPECT_EQ(progress.entries.front(), (ProgressLog::Entry{8130, 9, 0, 10}));
    EXPECT_EQ(progress.entries.back(), (ProgressLog::Entry{8130, 9, 10, 10}));
    bool sawFour = false;
    for (const auto& entry : progress.entries) sawFour = sawFour || entry == ProgressLog::Entry{8130, 9, 4, 10};
    EXPECT_TRUE(sawFour);
}

struct SizeCase {
    int maxDataSize;
    std::int32_t dataSize;
    bool closes;
};

class ControllerLinkSizes : public ControllerLink, public ::testing::WithParamInterface<SizeCase> {
protected:
    void TearDown() override { CQMMSG::SetMaxDataSize(CQMMSG::kDefaultMaxDataSize); }
};

TEST_P(ControllerLinkSizes, ARecordThatCannotFitTheBufferClosesTheLink) {
    CQMMSG::SetMaxDataSize(GetParam().maxDataSize);
    Open();
    platform::DebugCapture capture;
    std::vector<std::uint8_t> header;
    qmtest::AppendInt16(header, 1);
    qmtest::AppendInt16(header, 8130);
    qmtest::AppendInt32(header, GetParam().dataSize);
    controller.SendNow(header);
    AwaitInput();
    ASSERT_EQ(socket.Receive(1000), 2);
    if (GetParam().closes) {
        EXPECT_EQ(socket.Receive(-1), 0);
        EXPECT_FALSE(socket.IsConnected());
        EXPECT_TRUE(IsAssertionReport(capture));
        EXPECT_TRUE(controller.WaitForClientClose());
    } else {
        EXPECT_EQ(socket.Receive(-1), 1);
        EXPECT_TRUE(socket.IsConnected());
        EXPECT_FALSE(IsAssertionReport(capture));
    }
}

INSTANTIATE_TEST_SUITE_P(Limits, ControllerLinkSizes,
                         ::testing::Values(SizeCase{500000, 499991, false}, SizeCase{500000, 499992, true},
                                           SizeCase{500000, -1, true}, SizeCase{1000000, 999991, false},
                                           SizeCase{1000000, 999992, true}));

// A client whose receive buffer is full of records it has not taken yet, with more at the socket,
// still sends: its buffer waits, the link stays up and nothing is asserted.
TEST_F(ControllerLinkSizes, AFullReceiveBufferStillLetsTheClientSend) {
    constexpr int kBuffer = 1000;
    CQMMSG::SetMaxDataSize(kBuffer);
    Open();
    platform::DebugCapture capture;
    std::vector<std::uint8_t> bytes;
    for (int i = 0; i < 15; ++i) {
        qmtest::AppendInt16(bytes, 1);
        qmtest::AppendInt16(bytes, static_cast<std::int16_t>(8000 + i));
        qmtest::AppendInt32(bytes, 100);
        bytes.insert(bytes.end(), 100, static_cast<std::uint8_t>(i));
    }
    controller.SendNow(bytes);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(qmtest::FakeController::kWaitMs);
    while (socket.BytesReceived() < kBuffer && std::chrono::steady_clock::now() < deadline) ASSERT_EQ(socket.DrainInput(), 1);
    ASSERT_EQ(socket.BytesReceived(), kBuffer);
    AwaitInput();
    CQMMSG marker(0, 999);
    EXPECT_EQ(socket.Send(marker), 1);
    EXPECT_TRUE(socket.IsConnected());
    EXPECT_FALSE(IsAssertionReport(capture));
    EXPECT_TRUE(controller.WaitForRecord(999));
    ASSERT_EQ(socket.Receive(-1), 3);
    EXPECT_EQ(TakeRecord().messageId, 8000);
}

TEST_F(ControllerLink, ALinkDroppedByEitherSideIsClosedAndCounted) {
    Open();
    controller.DropNow();
    AwaitInput();
    EXPECT_EQ(socket.Receive(1000), 0);
    EXPECT_FALSE(socket.IsConnected());
    EXPECT_EQ(socket.DisconnectCount(), 1);
    EXPECT_EQ(owner.notifications, 2);  // the connect and the loss
    EXPECT_EQ(socket.Receive(0), 0);
    EXPECT_EQ(socket.Send(4, "abcd"), 0);

    Open();
    socket.Disconnect();
    EXPECT_TRUE(controller.WaitForClientClose());
    EXPECT_EQ(socket.DisconnectCount(), 2);
    socket.ResetStatistics();
    EXPECT_EQ(socket.DisconnectCount(), 0);
    EXPECT_EQ(socket.BytesSent(), 0);
}

TEST_F(ControllerLink, OutOfOrderBufferCallsAreReportedAndRefused) {
    Open();
    platform::DebugCapture capture;
    EXPECT_EQ(socket.NextMessage(), nullptr);  // nothing held
    EXPECT_TRUE(IsAssertionReport(capture));

    controller.SendNow(qmtest::Frame({{1, 2, {3}}}));
    AwaitInput();
    ASSERT_EQ(socket.Receive(1000), 2);
    ASSERT_EQ(socket.Receive(-1), 3);
    const QMT_HEADER* header = socket.NextMessage();
    ASSERT_NE(header, nullptr);
    capture.Clear();
    socket.Consume(header, 10);  // one byte more than is held
    EXPECT_TRUE(IsAssertionReport(capture));
    EXPECT_FALSE(socket.IsConnected());
}

TEST_F(ControllerLink, AttachAdoptsAGreetedSocketAndLetsGoOfIt) {
    platform::SocketHandle raw = platform::OpenStreamSocket();
    ASSERT_TRUE(platform::ConnectSocket(raw, controller.Address()));
    ASSERT_EQ(platform::SendOnSocket(raw, CQMSocket::kGreeting, CQMSocket::kGreetingLength), CQMSocket::kGreetingLength);
    ASSERT_EQ(socket.Attach(raw), 1);
    ASSERT_TRUE(controller.WaitForLink());
    controller.SendNow(qmtest::Frame({{6, 8121, {1}}}));
    ASSERT_EQ(ReceiveUpTo(9), (std::vector<WireRecord>{{6, 8121, {1}}}));

    ASSERT_EQ(socket.Attach(platform::kNoSocket), 1);
    EXPECT_FALSE(socket.IsConnected());
    EXPECT_EQ(socket.DisconnectCount(), 0);
    std::vector<std::uint8_t> still = qmtest::Frame({{6, 8122, {}}});
    EXPECT_EQ(platform::SendOnSocket(raw, still.data(), 8), 8);  // the handle is open, and the caller's again
    EXPECT_TRUE(controller.WaitForRecord(8122));
    platform::CloseSocketHandle(raw);
}

// A request answered to its sender, a broadcast, a dropped link and a reconnect: the exchange
// shape of the connection and download tests to come.
TEST_F(ControllerLink, ScriptedControllerAnswersDropsAndFallsSilent) {
    auto replyToSender = [](const WireRecord& request) {
        return std::vector<WireRecord>{{request.senderId, static_cast<std::int16_t>(request.messageId + 1), {0, 0, 0, 0}}};
    };
    controller.Ignore(CQMSocket::kMsgKeepAlive);
    controller.Expect(14, replyToSender).Answer({{0x7fff, 4120, {1}}}).DropLink();
    controller.Expect(CQMSocket::kMsgLogin).GoSilent();
    controller.OnRequest(8128, replyToSender);

    Open();
    CQMMSG keepAlive(0, CQMSocket::kMsgKeepAlive);
    CQMMSG challenge(42, 14);
    ASSERT_EQ(socket.Send(keepAlive), 1);
    ASSERT_EQ(socket.Send(challenge), 1);
    EXPECT_EQ(ReceiveUpTo(8 + 4 + 9), (std::vector<WireRecord>{{42, 15, {0, 0, 0, 0}}, {0x7fff, 4120, {1}}}));
    EXPECT_EQ(socket.Receive(qmtest::FakeController::kWaitMs), 0);  // the controller dropped the link

    Open(1);
    EXPECT_TRUE(controller.WaitForScript());
    CQMMSG version(7, 8128);
    ASSERT_EQ(socket.Send(version), 1);
    EXPECT_TRUE(controller.WaitForRecord(8128));
    EXPECT_EQ(socket.Receive(50), 1);  // silent: not even the standing answer comes
    EXPECT_EQ(controller.Links(), 2);
    EXPECT_TRUE(controller.Failures().empty());
}

TEST_F(ControllerLink, StandingAnswersServeAndAStrayRecordFailsTheScript) {
    controller.OnRequest(8128, [](const WireRecord& request) {
        return std::vector<WireRecord>{{request.senderId, 8129, {5, 0, 0, 0}}};
    });
    Open();
    CQMMSG version(7, 8128);
    ASSERT_EQ(socket.Send(version), 1);
    EXPECT_EQ(ReceiveUpTo(12), (std::vector<WireRecord>{{7, 8129, {5, 0, 0, 0}}}));

    controller.Expect(14);
    CQMMSG stray(7, 27);
    ASSERT_EQ(socket.Send(stray), 1);
    EXPECT_FALSE(controller.WaitForScript());
    ASSERT_EQ(controller.Failures().size(), 1u);
    EXPECT_EQ(controller.Failures()[0], "unexpected record 27 from sender 7 with 0 data bytes");
}

// Keep-alive runs on the fake clock: the only real waits are the link's own bounded polls.
class KeepAlive : public ControllerLink {
protected:
    platform::FakeClock clock;
};

TEST_F(KeepAlive, SendsMessage16AfterSilenceAndIdleOutput) {
    Open();  // receive and send clocks start now
    clock.Advance(5000);
    EXPECT_EQ(socket.CheckAlive(), 0);  // exactly 5000 ms is not yet silence
    clock.Advance(1);
    EXPECT_EQ(socket.CheckAlive(), 0);  // first keep-alive
    clock.Advance(2000);
    EXPECT_EQ(socket.CheckAlive(), 0);  // own output 2000 ms ago: not yet
    clock.Advance(1);
    EXPECT_EQ(socket.CheckAlive(), 0);  // second keep-alive
    std::vector<WireRecord> sent = ReceivedBeforeMarker();
    EXPECT_EQ(sent, (std::vector<WireRecord>{{0, 16, {}}, {0, 16, {}}}));

    // Input restarts the silence.
    controller.SendNow(qmtest::Frame({{0, 17, {}}}));
    ASSERT_EQ(ReceiveUpTo(socket.BytesReceived() + 8).size(), 1u);
    clock.Advance(5000);
    EXPECT_EQ(socket.CheckAlive(), 0);
    clock.Advance(3000);  // more than 2000 ms since the marker, but silence only since the input
    EXPECT_EQ(socket.CheckAlive(), 0);
    std::vector<WireRecord> later = ReceivedBeforeMarker();
    EXPECT_EQ(later.size(), sent.size() + 2);  // the first marker and a keep-alive for 8000 ms of silence
}

struct DeadLinkCase {
    int loginMode;
    std::uint32_t limitMs;
};

class DeadLink : public KeepAlive, public ::testing::WithParamInterface<DeadLinkCase> {};

TEST_P(DeadLink, EndsAfterTheLimitWithoutInput) {
    owner.loginMode = GetParam().loginMode;
    Open();
    clock.Advance(GetParam().limitMs);
    EXPECT_EQ(socket.CheckAlive(), 0);
    clock.Advance(1);
    EXPECT_EQ(socket.CheckAlive(), 1);

    // Input that is waiting, though unread, counts as life and restarts the clock.
    controller.SendNow(qmtest::Frame({{0, 17, {}}}));
    AwaitInput();
    EXPECT_EQ(socket.CheckAlive(), 0);
    clock.Advance(GetParam().limitMs);
    EXPECT_EQ(socket.CheckAlive(), 0);
}

INSTANTIATE_TEST_SUITE_P(Modes, DeadLink, ::testing::Values(DeadLinkCase{0, 10000}, DeadLinkCase{1, 20000}));

TEST_F(KeepAlive, ElapsedTimeSurvivesTheTickWrap) {
    clock.SetTick(0xFFFFFF00u);
    Open();
    clock.Advance(5001);  // across the wrap: counted one less, so 5000 ms of silence
    EXPECT_EQ(socket.CheckAlive(), 0);
    EXPECT_TRUE(ReceivedBeforeMarker().empty());
    clock.Advance(1);
    EXPECT_EQ(socket.CheckAlive(), 0);
    EXPECT_EQ(ReceivedBeforeMarker().size(), 1u);
}

}  // namespace
