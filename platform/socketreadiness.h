#pragma once
#include <cstdint>
#include <vector>

#include "platform/socket.h"

namespace platform {

// One ready socket of a wait: the key it was added with; readable means input, a new link or a
// broken one (as with select()).
struct SocketEvent {
    std::uint64_t key = 0;
    bool readable = false;
    bool writable = false;
};

// A server's readiness wait over many sockets (epoll): each socket is added once, under a key of
// the caller's, and a wait hands back only the ready ones, so a pass costs what is ready, not what
// is open.
class SocketReadiness {
public:
    SocketReadiness();
    ~SocketReadiness();
    SocketReadiness(const SocketReadiness&) = delete;
    SocketReadiness& operator=(const SocketReadiness&) = delete;

    bool Add(int fd, std::uint64_t key);
    // Whether the wait also reports the socket writable (while output waits for it).
    void WantWrite(int fd, std::uint64_t key, bool want);
    void Remove(int fd);
    // Up to timeoutMs; the ready ones in events. The count, 0 on time-out or a signal, -1 on error.
    int Wait(std::vector<SocketEvent>& events, int timeoutMs);

private:
    int m_epoll;
};

}  // namespace platform
