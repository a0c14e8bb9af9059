// A thread's wait on its wake event and its input.
#include <gtest/gtest.h>

#include "platform/readywait.h"
#include "platform/socket.h"
#include "platform/wakeevent.h"
#include "tests/support/loopback.h"

namespace {

// The wait hears a signal until it is cleared, and new bytes on its input, but bytes left unread
// only once, so a loop that reads later does not spin on them.
TEST(ReadyWait, HearsASignalAndNewBytesButNotBytesLeftUnread) {
    platform::SocketAddress bound;
    const platform::SocketHandle listener = qmtest::OpenLoopbackStream(bound);
    const platform::SocketHandle client = platform::OpenStreamSocket();
    ASSERT_TRUE(platform::ConnectSocket(client, bound));
    const platform::SocketHandle peer = qmtest::AcceptWithin(listener, 5000000);
    ASSERT_NE(peer, platform::kNoSocket);
    platform::ReadyWait wait;
    platform::WakeEvent event;
    wait.AddLevel(event.Fd());
    wait.SetInput(peer);
    EXPECT_FALSE(wait.Wait(0));
    event.Signal();
    EXPECT_TRUE(wait.Wait(0));
    EXPECT_TRUE(wait.Wait(0));
    event.Clear();
    EXPECT_FALSE(wait.Wait(0));
    const char byte = 'x';
    platform::SendOnSocket(client, &byte, 1);
    EXPECT_TRUE(wait.Wait(5000));
    EXPECT_FALSE(wait.Wait(0));
    platform::SendOnSocket(client, &byte, 1);
    EXPECT_TRUE(wait.Wait(5000));
    for (auto socket : {client, peer, listener}) platform::CloseSocketHandle(socket);
}

}  // namespace
