#include "platform/fdwait.h"

#include <poll.h>

#include <algorithm>

#include "platform/clock.h"

namespace platform {

bool WaitReadableReal(int fd, std::uint32_t ms) {
    pollfd p{fd, POLLIN, 0};
    int n = ::poll(&p, 1, static_cast<int>(ms));
    return n > 0 && (p.revents & (POLLIN | POLLHUP | POLLERR)) != 0;
}

bool WaitReadable(int fd, std::uint32_t ms) {
    constexpr std::uint32_t kSlice = 10;
    const std::uint32_t start = TickCount();
    std::uint32_t realSlice = kSlice;
    for (;;) {
        const std::uint32_t elapsed = TickCount() - start;
        if (elapsed >= ms) return WaitReadableReal(fd, 0);
        const std::uint32_t slice = std::min(kSlice, ms - elapsed);
        const std::uint32_t before = TickCount();
        if (WaitReadableReal(fd, std::min(slice, realSlice))) return true;
        if (TickCount() == before) {
            // The clock stood still: it is driven by the caller, so move it ourselves.
            realSlice = 1;
            Sleep(slice);
        }
    }
}

}  // namespace platform
