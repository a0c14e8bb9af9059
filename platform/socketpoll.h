#pragma once
#include <cstdint>
#include <vector>

#include "platform/socket.h"

namespace platform {

// One socket of a server's readiness wait: the caller sets the socket, the wait sets readable
// (input, a new link or a broken one, as with select()).
struct SocketPollEntry {
    SocketHandle socket = kNoSocket;
    bool readable = false;
};

// Waits until one of the sockets is readable or the time-out passes; the count of readable ones,
// 0 on time-out or a signal, -1 on an error.
int PollSockets(std::vector<SocketPollEntry>& entries, int timeoutMs);

}  // namespace platform
