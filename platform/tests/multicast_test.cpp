// Multicast group membership and the both-ways shut-down on loopback.
#include <gtest/gtest.h>

#include "platform/socket.h"

namespace {

using namespace platform;

TEST(Multicast, AMemberOfAGroupGetsWhatIsSentToItOnThatInterface) {
    const std::uint32_t loopback = MakeSocketAddress(127, 0, 0, 1, 0).address;
    const std::uint32_t group = MakeSocketAddress(232, 0, 0, 1, 0).address;
    SocketHandle member = OpenDatagramSocket();
    ASSERT_NE(member, kNoSocket);
    ASSERT_TRUE(BindSocket(member, MakeSocketAddress(0, 0, 0, 0, 0)));
    SocketAddress local;
    ASSERT_TRUE(SocketLocalAddress(member, local));
    ASSERT_TRUE(JoinMulticastGroup(member, group, loopback));

    SocketHandle sender = OpenDatagramSocket();
    ASSERT_TRUE(SetMulticastInterface(sender, loopback));
    const char text[] = "hello";
    ASSERT_EQ(SendDatagram(sender, text, 5, SocketAddress{group, local.port}), 5);
    ASSERT_EQ(WaitForSocket(member, SocketReady::Readable, 2'000'000), 1);
    char got[8] = {};
    EXPECT_EQ(ReceiveDatagram(member, got, sizeof got, nullptr), 5);
    EXPECT_STREQ(got, "hello");

    // Not a group address: refused with an error number.
    EXPECT_FALSE(JoinMulticastGroup(member, loopback, loopback));
    EXPECT_NE(LastSocketError(), 0);
    ShutdownSocketBoth(member);
    EXPECT_EQ(WaitForSocket(member, SocketReady::Readable, 0), 1);
    CloseSocketHandle(member);
    CloseSocketHandle(sender);
}

}  // namespace
