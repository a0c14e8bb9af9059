#include "brevant/core/socket/socketqm.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "common/qmmsg.h"
#include "platform/clock.h"
#include "tests/support/loopback.h"
#include "tests/support/wirerecord.h"

namespace {

constexpr std::uint8_t kLoopback[4] = {127, 0, 0, 1};

// A wrapper connected to a loopback peer that the test drives by hand.
class SocketQMTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::SocketAddress bound;
        listener = qmtest::OpenLoopbackStream(bound);
        ASSERT_NE(listener, platform::kNoSocket);
        socket = std::make_unique<CSocketQM>(kLoopback, platform::HostPort(bound), 60000);
        ASSERT_EQ(socket->IsOk(), 1);
        peer = platform::AcceptOnSocket(listener, nullptr);
        ASSERT_NE(peer, platform::kNoSocket);
    }
    void TearDown() override {
        if (socket) socket->Close("test over");
        platform::CloseSocketHandle(peer);
        platform::CloseSocketHandle(listener);
    }

    void PeerSends(const std::vector<std::uint8_t>& bytes) {
        ASSERT_EQ(platform::SendOnSocket(peer, bytes.data(), static_cast<int>(bytes.size())), static_cast<int>(bytes.size()));
    }
    // Polls until a record comes out or the link drops, bounded in real time.
    bool Poll(const std::function<bool()>& done) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            last = socket->ReceiveMessage();
        }
        return true;
    }
    bool NextRecord() {
        last = 0;
        return Poll([this] { return last == 1 || !socket->IsConnected(); }) && last == 1;
    }
    QMT_HEADER Header() const {
        QMT_HEADER header;
        std::memcpy(&header, socket->CopyBuffer(), sizeof header);
        return header;
    }
    std::string ErrorText() {
        CQMString text(socket->ErrorText());
        return static_cast<const char*>(text);
    }

    platform::FakeClock clock;
    platform::SocketHandle listener = platform::kNoSocket;
    platform::SocketHandle peer = platform::kNoSocket;
    std::unique_ptr<CSocketQM> socket;
    int last = 0;
};

TEST_F(SocketQMTest, RecordsComeOutWholeWhateverTheReads) {
    std::vector<std::uint8_t> first = qmtest::Frame({{3, 501, {1, 2, 3, 4}}});
    PeerSends(std::vector<std::uint8_t>(first.begin(), first.begin() + 7));
    ASSERT_TRUE(Poll([this] { return socket->ReceiveMessage() == 0 && platform::SocketReadableCount(socket->Handle()) == 0; }));
    EXPECT_EQ(socket->ReceiveMessage(), 0);  // 7 bytes held: no header yet
    std::vector<std::uint8_t> rest(first.begin() + 7, first.end());
    std::vector<std::uint8_t> two = qmtest::Frame({{3, 502, {}}, {4, 503, {9, 9, 9, 9}}});
    rest.insert(rest.end(), two.begin(), two.end());
    PeerSends(rest);
    ASSERT_TRUE(NextRecord());
    EXPECT_EQ(Header().nMessageID, 501);
    EXPECT_EQ(std::memcmp(socket->CopyBuffer(), first.data(), first.size()), 0);
    ASSERT_TRUE(NextRecord());
    EXPECT_EQ(Header().nMessageID, 502);
    EXPECT_EQ(socket->ReceiveMessage(), 1);  // the third was held already
    EXPECT_EQ(Header().nMessageID, 503);
}

TEST_F(SocketQMTest, SizeLimitIsTwoMillionBytes) {
    std::vector<std::uint8_t> header;
    qmtest::AppendInt16(header, 1);
    qmtest::AppendInt16(header, 600);
    qmtest::AppendInt32(header, 2000000);
    PeerSends(header);
    ASSERT_TRUE(Poll([this] { socket->ReceiveMessage(); return platform::SocketReadableCount(socket->Handle()) == 0; }));
    EXPECT_EQ(socket->ReceiveMessage(), 0);
    EXPECT_EQ(socket->IsConnected(), 1);  // accepted, waiting for its data
    TearDown();

    for (std::int32_t size : {2000001, -1}) {
        SetUp();
        std::vector<std::uint8_t> bad;
        qmtest::AppendInt16(bad, 1);
        qmtest::AppendInt16(bad, 600);
        qmtest::AppendInt32(bad, size);
        PeerSends(bad);
        EXPECT_FALSE(NextRecord());
        EXPECT_EQ(socket->IsConnected(), 0);
        EXPECT_EQ(ErrorText(), "Input Message too big");
        if (size == 2000001) TearDown();
    }
}

TEST_F(SocketQMTest, PeerCloseAndSilenceEndTheLink) {
    platform::CloseSocketHandle(peer);
    peer = platform::kNoSocket;
    EXPECT_FALSE(NextRecord());
    EXPECT_EQ(socket->IsConnected(), 0);
    EXPECT_EQ(ErrorText(), "");  // a closed link records no text

    TearDown();
    SetUp();
    clock.Advance(60000);
    EXPECT_EQ(socket->ReceiveMessage(), 0);
    EXPECT_EQ(socket->IsConnected(), 1);
    clock.Advance(1);
    EXPECT_EQ(socket->ReceiveMessage(), 0);
    EXPECT_EQ(socket->IsConnected(), 0);
    EXPECT_EQ(ErrorText(), "Timeout");
}

// The peer stops reading: what the network cannot take is parked and leaves later, in order.
TEST_F(SocketQMTest, BlockedOutputIsParkedInOrder) {
    ASSERT_TRUE(platform::SetSocketBufferSizes(peer, 4096, 4096));
    ASSERT_TRUE(platform::SetSocketBufferSizes(socket->Handle(), 4096, 4096));
    std::vector<std::uint8_t> sent;
    for (int block = 0; socket->PendingCount() == 0 && block < 10000; ++block) {
        std::vector<std::uint8_t> bytes(700, static_cast<std::uint8_t>(block));
        bytes[0] = static_cast<std::uint8_t>(block >> 8);
        ASSERT_EQ(socket->Send(static_cast<int>(bytes.size()), bytes.data(), 1), 1);
        sent.insert(sent.end(), bytes.begin(), bytes.end());
    }
    ASSERT_GT(socket->PendingCount(), 0);
    std::vector<std::uint8_t> behind(50, 0xab);
    EXPECT_EQ(socket->Send(50, behind.data(), 0), 1);  // queued behind the parked bytes, never ahead
    sent.insert(sent.end(), behind.begin(), behind.end());
    EXPECT_EQ(socket->ReceiveMessage(), 0);

    std::vector<std::uint8_t> received;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (received.size() < sent.size() && std::chrono::steady_clock::now() < deadline) {
        std::uint8_t buffer[4096];
        if (platform::WaitForSocket(peer, platform::SocketReady::Readable, 1000) == 1) {
            int got = platform::ReceiveOnSocket(peer, buffer, sizeof buffer);
            if (got > 0) received.insert(received.end(), buffer, buffer + got);
        }
        socket->FlushPending();
    }
    EXPECT_EQ(received, sent);
    EXPECT_EQ(socket->PendingCount(), 0);
    EXPECT_EQ(socket->IsConnected(), 1);
}

TEST_F(SocketQMTest, PendingBufferHoldsTwentyThousandBytes) {
    std::vector<std::uint8_t> bytes(19990, 1);
    ASSERT_EQ(socket->AppendPending(19990, bytes.data()), 1);
    EXPECT_EQ(socket->Send(10, bytes.data(), 1), 1);
    EXPECT_EQ(socket->PendingCount(), 20000);
    EXPECT_EQ(socket->Send(1, bytes.data(), 1), 0);
    EXPECT_EQ(socket->IsConnected(), 0);
}

TEST_F(SocketQMTest, AddressText) {
    platform::SocketAddress bound;
    platform::SocketHandle other = qmtest::OpenLoopbackStream(bound);
    std::uint16_t port = platform::HostPort(bound);
    CSocketQM threeNumbers("127.0.1", port, 60000);
    EXPECT_EQ(threeNumbers.IsOk(), 0);
    CQMString error(threeNumbers.ErrorText());
    EXPECT_STREQ(static_cast<const char*>(error), "Address invalid");
    CSocketQM trailing("127.0.0.1 and more", port, 60000);
    EXPECT_EQ(trailing.IsOk(), 1);
    CQMString where(trailing.AddressAndPort());
    EXPECT_EQ(std::string(static_cast<const char*>(where)), "127.0.0.1:" + std::to_string(port));
    trailing.Close("done");
    platform::CloseSocketHandle(other);
    EXPECT_STREQ(WinsockErrorText(10035), "Resource temporarily unavailable.");
    EXPECT_STREQ(WinsockErrorText(10110), "No more results.");
    EXPECT_STREQ(WinsockErrorText(12345), "Unknown.");
}

}  // namespace

namespace {

TEST(SocketQMConnect, ARefusedConnectNamesTheCallAndTheError) {
    platform::SocketAddress bound;
    platform::SocketHandle listener = qmtest::OpenLoopbackStream(bound);
    platform::CloseSocketHandle(listener);  // nobody listens there now
    CSocketQM socket(kLoopback, platform::HostPort(bound), 60000);
    EXPECT_EQ(socket.IsOk(), 0);
    CQMString text(socket.ErrorText());
    EXPECT_STREQ(static_cast<const char*>(text), "Error #10061 in connect(): Connection refused.");
}

}  // namespace
