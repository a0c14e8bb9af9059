// A thread's wait on its wake event and its input.
#include <gtest/gtest.h>

#include "platform/readywait.h"
#include "platform/socket.h"
#include "platform/wakeevent.h"
#include "tests/support/loopback.h"
#include "tests/support/waituntil.h"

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
    using Heard = platform::ReadyWait::Heard;
    EXPECT_EQ(wait.Wait(0), Heard::kNothing);
    event.Signal();
    EXPECT_EQ(wait.Wait(0), Heard::kLevel);
    EXPECT_EQ(wait.Wait(0), Heard::kLevel);
    event.Clear();
    EXPECT_EQ(wait.Wait(0), Heard::kNothing);
    const char byte = 'x';
    platform::SendOnSocket(client, &byte, 1);
    EXPECT_EQ(wait.Wait(5000), Heard::kInput);
    EXPECT_EQ(wait.Wait(0), Heard::kNothing);
    // New bytes are told apart from a signal heard with them.
    event.Signal();
    platform::SendOnSocket(client, &byte, 1);
    EXPECT_TRUE(qmtest::WaitUntil([&] { return wait.Wait(0) == Heard::kInput; }));
    for (auto socket : {client, peer, listener}) platform::CloseSocketHandle(socket);
}

}  // namespace
