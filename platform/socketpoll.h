#pragma once
#include <cstdint>
#include <vector>

#include "platform/socket.h"

namespace platform {

// One socket of a server's readiness wait: the caller sets the socket and whether it waits to
// write; the wait sets readable (input, a new link or a broken one, as with select()) and
// writable.
struct SocketPollEntry {
    SocketHandle socket = kNoSocket;
    bool wantWrite = false;
    bool readable = false;
    bool writable = false;
};

// Waits until one of the sockets is ready or the time-out passes; the count of ready ones,
// 0 on time-out or a signal, -1 on an error.
int PollSockets(std::vector<SocketPollEntry>& entries, int timeoutMs);

}  // namespace platform
