/*
 * WaitReadable cuts its wait into short polls and reads the process clock around each, while the
 * two Real functions hand the whole time to a single poll.
 */
#include "platform/fdwait.h"

#include <poll.h>

#include <algorithm>

#include "platform/clock.h"
#include "platform/waitguard.h"

namespace platform {

bool WaitReadableReal(int fd, std::uint32_t ms) { return WaitAnyReadableReal(&fd, 1, ms); }

bool WaitAnyReadableReal(const int* fds, int count, std::uint32_t ms) {
    constexpr int kMost = 8;
    pollfd p[kMost];
    int n = 0;
    for (int i = 0; i < count && n < kMost; ++i)
        if (fds[i] >= 0) p[n++] = {fds[i], POLLIN, 0};
    // A poll broken off by a signal counts as not readable. A time of 0xFFFFFFFF turns into -1,
    // which poll takes as no limit.
    if (::poll(p, static_cast<nfds_t>(n), static_cast<int>(ms)) <= 0) return false;
    return std::any_of(p, p + n, [](const pollfd& e) { return (e.revents & (POLLIN | POLLHUP | POLLERR)) != 0; });
}

bool WaitReadable(int fd, std::uint32_t ms) {
    constexpr std::uint32_t kSlice = 10;
    const std::uint32_t start = TickCount();
    std::uint32_t realSlice = kSlice;
    const WaitGuard guard("WaitReadable");
    for (;;) {
        guard.Check();
        // Unsigned subtraction survives the wrap of the tick: from 0xFFFFFFF0 to 0x10 is 32.
        const std::uint32_t elapsed = TickCount() - start;
        // One last look without waiting, so ms of 0 still finds bytes already there.
        if (elapsed >= ms) return WaitReadableReal(fd, 0);
        const std::uint32_t slice = std::min(kSlice, ms - elapsed);
        const std::uint32_t before = TickCount();
        if (WaitReadableReal(fd, std::min(slice, realSlice))) return true;
        // The clock stood still during the poll, so later polls take 1 ms of real time.
        if (TickCount() == before) {
            realSlice = 1;
            PauseInWait(slice);
        }
    }
}

}  // namespace platform
