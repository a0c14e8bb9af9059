#include "platform/wakeevent.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <cstdint>

namespace platform {

WakeEvent::WakeEvent() : m_fd(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {}

WakeEvent::~WakeEvent() {
    if (m_fd >= 0) ::close(m_fd);
}

void WakeEvent::Signal() {
    if (m_fd < 0 || m_bSignalled.exchange(true)) return;
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(m_fd, &one, sizeof one);
}

// Drained first, then open to new signals: one that came before the flag fell is served by the
// work that follows, one after it writes again.
void WakeEvent::Clear() {
    std::uint64_t count;
    [[maybe_unused]] const ssize_t taken = ::read(m_fd, &count, sizeof count);
    m_bSignalled.store(false);
}

}  // namespace platform
