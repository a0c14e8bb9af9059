#include "brevant/core/socketpoll.h"

#include <gtest/gtest.h>

#include "tests/support/loopback.h"

namespace {

TEST(SocketPoll, FormatIPv4TakesTheLowestByteFirst) {
    const std::pair<std::uint32_t, const char*> cases[] = {
        {0, "0.0.0.0"}, {10, "10.0.0.0"}, {0x0100007F, "127.0.0.1"}, {0xFFFEFDC0, "192.253.254.255"}};
    for (auto [address, text] : cases) EXPECT_TRUE(FormatIPv4(address) == text) << text;
}

TEST(SocketPoll, PollsReportAQueuedDatagramWithoutWaiting) {
    platform::SocketAddress bound;
    platform::SocketHandle socket = qmtest::OpenLoopbackDatagram(bound);
    ASSERT_NE(socket, platform::kNoSocket);
    EXPECT_TRUE(IsSocketWritable(socket));
    EXPECT_FALSE(IsSocketReadable(socket));
    ASSERT_EQ(platform::SendDatagram(socket, "x", 1, bound), 1);
    std::uint8_t got[1];
    // The poll itself never waits longer than 10 microseconds; the loopback delivery may take a moment.
    for (int i = 0; i < 100000 && !IsSocketReadable(socket); ++i) {
    }
    EXPECT_TRUE(IsSocketReadable(socket));
    platform::SocketAddress from;
    EXPECT_EQ(ReceiveDatagramBytes(socket, got, 1, from), 1);
    EXPECT_FALSE(IsSocketReadable(socket));
    platform::CloseSocketHandle(socket);
}

}  // namespace
