#include "platform/readywait.h"

#include <sys/epoll.h>
#include <unistd.h>

namespace platform {

ReadyWait::ReadyWait() : m_epoll(::epoll_create1(EPOLL_CLOEXEC)) {}

ReadyWait::~ReadyWait() {
    if (m_epoll >= 0) ::close(m_epoll);
}

void ReadyWait::AddLevel(int fd) {
    epoll_event event{};
    event.events = EPOLLIN;
    event.data.fd = fd;
    ::epoll_ctl(m_epoll, EPOLL_CTL_ADD, fd, &event);
}

void ReadyWait::SetInput(int fd) {
    // A closed descriptor has left the set by itself; the failure is of no matter then.
    if (m_input >= 0) ::epoll_ctl(m_epoll, EPOLL_CTL_DEL, m_input, nullptr);
    m_input = fd;
    if (fd < 0) return;
    epoll_event event{};
    event.events = EPOLLIN | EPOLLRDHUP | EPOLLET;
    event.data.fd = fd;
    if (::epoll_ctl(m_epoll, EPOLL_CTL_ADD, fd, &event) != 0) m_input = -1;
}

ReadyWait::Heard ReadyWait::Wait(std::uint32_t ms) {
    epoll_event events[4];
    const int count = ::epoll_wait(m_epoll, events, 4, static_cast<int>(ms));
    Heard heard = Heard::kNothing;
    for (int i = 0; i < count; ++i) {
        if (m_input >= 0 && events[i].data.fd == m_input) return Heard::kInput;
        heard = Heard::kLevel;
    }
    return heard;
}

}  // namespace platform
