/*
 * Builds one pollfd for each entry in the same order, polls once, and copies the answers back by
 * index.
 */
#include "platform/socketpoll.h"

#include <poll.h>

#include <cerrno>

namespace platform {

int PollSockets(std::vector<SocketPollEntry>& entries, int timeoutMs) {
    std::vector<pollfd> fds;
    fds.reserve(entries.size());
    for (auto& entry : entries) {
        entry.readable = entry.writable = false;
        fds.push_back({entry.socket, static_cast<short>(POLLIN | (entry.wantWrite ? POLLOUT : 0)), 0});
    }
    // A negative time-out, which poll() would take as waiting without end, becomes 0 and so
    // returns at once.
    const int result = ::poll(fds.data(), fds.size(), timeoutMs < 0 ? 0 : timeoutMs);
    if (result < 0) return errno == EINTR ? 0 : -1;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        entries[i].readable = (fds[i].revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL)) != 0;
        entries[i].writable = (fds[i].revents & POLLOUT) != 0;
    }
    return result;
}

}  // namespace platform
