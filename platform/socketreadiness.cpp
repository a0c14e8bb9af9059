/*
 * Keeps one epoll instance for the object's life and stores each socket's key in the kernel, so
 * Wait answers with keys and needs no table of its own.
 */
#include "platform/socketreadiness.h"

#include <sys/epoll.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

namespace {

constexpr int kMostEvents = 128;

bool Control(int epoll, int op, int fd, std::uint64_t key, bool wantWrite) {
    epoll_event event{};
    event.events = EPOLLIN | (wantWrite ? EPOLLOUT : 0u);
    event.data.u64 = key;
    return ::epoll_ctl(epoll, op, fd, &event) == 0;
}

}  // namespace

SocketReadiness::SocketReadiness() : m_epoll(::epoll_create1(EPOLL_CLOEXEC)) {}

SocketReadiness::~SocketReadiness() {
    if (m_epoll >= 0) ::close(m_epoll);
}

bool SocketReadiness::Add(int fd, std::uint64_t key) { return Control(m_epoll, EPOLL_CTL_ADD, fd, key, false); }

// A change replaces the whole registration, so the key is handed over again.
void SocketReadiness::WantWrite(int fd, std::uint64_t key, bool want) { Control(m_epoll, EPOLL_CTL_MOD, fd, key, want); }

// fd must still be open here, as epoll_ctl refuses a closed one.
void SocketReadiness::Remove(int fd) { ::epoll_ctl(m_epoll, EPOLL_CTL_DEL, fd, nullptr); }

int SocketReadiness::Wait(std::vector<SocketEvent>& events, int timeoutMs) {
    events.clear();
    epoll_event ready[kMostEvents];
    // The watches are level-triggered, so sockets still ready beyond the 128 of one call are
    // reported by a later one.
    const int count = ::epoll_wait(m_epoll, ready, kMostEvents, timeoutMs < 0 ? 0 : timeoutMs);
    if (count < 0) return errno == EINTR ? 0 : -1;
    for (int i = 0; i < count; ++i)
        events.push_back({ready[i].data.u64, (ready[i].events & (EPOLLIN | EPOLLHUP | EPOLLERR)) != 0,
                          (ready[i].events & EPOLLOUT) != 0});
    return count;
}

}  // namespace platform
