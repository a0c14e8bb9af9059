/*
 * Runs the platform's socket calls over real loopback sockets inside one process and one thread.
 * Binding to port 0 lets the system pick a free port, and the address read back afterwards is what
 * the other side connects or sends to. Error checks read LastSocketError straight after the
 * failing call, before another socket call can change it.
 */
#include "platform/socket.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using namespace platform;

// A listening socket on 127.0.0.1 and a free port.
struct Listener {
    SocketHandle handle = OpenStreamSocket();
    SocketAddress address;
    Listener() {
        // The bind must come before SocketLocalAddress: until then there is no port to read, and
        // address would not name a place a client can connect to.
        EXPECT_TRUE(BindSocket(handle, MakeSocketAddress(127, 0, 0, 1, 0)));
        EXPECT_TRUE(ListenOnSocket(handle, 4));
        EXPECT_TRUE(SocketLocalAddress(handle, address));
    }
    ~Listener() { CloseSocketHandle(handle); }
};

TEST(Socket, AddressFieldsAreInNetworkOrder) {
    // 444 is 0x01BC, so the bytes in memory must be 01 then BC whatever the host's own byte order
    // is.
    SocketAddress address = MakeSocketAddress(192, 168, 1, 20, 444);
    std::uint8_t bytes[4];
    std::memcpy(bytes, &address.address, 4);
    EXPECT_EQ(bytes[0], 192);
    EXPECT_EQ(bytes[3], 20);
    std::uint8_t port[2];
    std::memcpy(port, &address.port, 2);
    EXPECT_EQ(port[0], 0x01);
    EXPECT_EQ(port[1], 0xBC);
    EXPECT_EQ(HostPort(address), 444);
}

TEST(Socket, StreamCarriesBytesAndReportsTheClosedPeerWithoutASignal) {
    Listener listener;
    SocketHandle client = OpenStreamSocket();
    ASSERT_TRUE(ConnectSocket(client, listener.address));
    // The connection already waits in the listener's backlog, so connecting first and accepting
    // later works without a second thread.
    SocketHandle server = AcceptOnSocket(listener.handle, nullptr);
    ASSERT_NE(server, kNoSocket);

    EXPECT_EQ(SendOnSocket(client, "abc", 3), 3);
    EXPECT_EQ(WaitForSocket(server, SocketReady::Readable, 1'000'000), 1);
    // The zero fill ends the three received bytes as a C string, which EXPECT_STREQ needs.
    char buffer[8] = {};
    EXPECT_EQ(ReceiveOnSocket(server, buffer, sizeof buffer), 3);
    EXPECT_STREQ(buffer, "abc");

    CloseSocketHandle(server);
    EXPECT_EQ(WaitForSocket(client, SocketReady::Readable, 1'000'000), 1);  // the end of the stream is readable
    EXPECT_EQ(ReceiveOnSocket(client, buffer, sizeof buffer), 0);
    // Writing into a closed link fails (at the latest on the second send) and the process lives on.
    int first = SendOnSocket(client, "x", 1);
    int second = SendOnSocket(client, "x", 1);
    // The first send can succeed because the byte is taken before the peer's reset has come back,
    // so either result may be the negative one.
    EXPECT_TRUE(first < 0 || second < 0);
    EXPECT_TRUE(LastSocketError() == 10054 || LastSocketError() == 10058);
    CloseSocketHandle(client);
}

TEST(Socket, ErrorsCarryTheNumbersTheLogicKnows) {
    SocketAddress freed;
    {
        // The inner scope closes the listener, which leaves an address whose port was just in use
        // but where nobody listens any more.
        Listener listener;
        freed = listener.address;
    }
    SocketHandle client = OpenStreamSocket();
    EXPECT_FALSE(ConnectSocket(client, freed));
    EXPECT_EQ(LastSocketError(), kSocketConnectionRefused);
    CloseSocketHandle(client);

    SocketHandle quiet = OpenDatagramSocket();
    ASSERT_TRUE(BindSocket(quiet, MakeSocketAddress(127, 0, 0, 1, 0)));
    // Without this the read from the empty socket would block for good, as nobody sends to it.
    ASSERT_TRUE(SetSocketNonBlocking(quiet, true));
    char byte;
    EXPECT_EQ(ReceiveOnSocket(quiet, &byte, 1), -1);
    EXPECT_EQ(LastSocketError(), kSocketWouldBlock);
    EXPECT_EQ(WaitForSocket(quiet, SocketReady::Readable, 1000), 0);
    CloseSocketHandle(quiet);
}

TEST(Socket, DatagramReadGivesTheFullLengthAndTheSource) {
    SocketHandle receiver = OpenDatagramSocket();
    SocketHandle sender = OpenDatagramSocket();
    SocketAddress at, from, senderAt;
    ASSERT_TRUE(BindSocket(receiver, MakeSocketAddress(127, 0, 0, 1, 0)));
    ASSERT_TRUE(SocketLocalAddress(receiver, at));
    ASSERT_TRUE(BindSocket(sender, MakeSocketAddress(127, 0, 0, 1, 0)));
    ASSERT_TRUE(SocketLocalAddress(sender, senderAt));
    ASSERT_EQ(SendDatagram(sender, "0123456789", 10, at), 10);
    ASSERT_EQ(WaitForSocket(receiver, SocketReady::Readable, 1'000'000), 1);
    // The buffer is smaller than the 10-byte datagram. The call stores 4 bytes yet returns 10, so
    // a caller sees a cut datagram by comparing the result with its buffer size.
    char buffer[4];
    EXPECT_EQ(ReceiveDatagram(receiver, buffer, sizeof buffer, &from), 10);
    EXPECT_EQ(std::memcmp(buffer, "0123", 4), 0);
    EXPECT_EQ(from.address, senderAt.address);
    EXPECT_EQ(from.port, senderAt.port);
    CloseSocketHandle(receiver);
    CloseSocketHandle(sender);
}

}  // namespace

namespace {

// Only texts that need no name server: a dotted address resolves to itself.
TEST(Socket, ResolvingADottedAddressGivesItBack) {
    platform::SocketAddress address;
    ASSERT_TRUE(platform::ResolveHostName("127.0.0.2", address));
    EXPECT_EQ(address.address, platform::MakeSocketAddress(127, 0, 0, 2, 0).address);
    EXPECT_EQ(address.port, 0);
    // A null name is an ordinary failure with its own error number, not a crash.
    EXPECT_FALSE(platform::ResolveHostName(nullptr, address));
    EXPECT_EQ(platform::LastSocketError(), platform::kSocketHostNotFound);
}

}  // namespace
