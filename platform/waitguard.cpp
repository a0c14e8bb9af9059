/*
 * Aborts the process when a wait on a fake clock outlasts a bound of real time that all guards
 * share through one atomic.
 */
#include "platform/waitguard.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

#include "platform/clock.h"

namespace platform {
namespace {
std::atomic<std::int64_t> g_boundMs{60000};
}  // namespace

void SetStuckWaitBound(std::chrono::milliseconds bound) { g_boundMs.store(bound.count()); }

void WaitGuard::Check() const {
    if (!dynamic_cast<FakeClock*>(&CurrentClock())) return;
    const std::int64_t bound = g_boundMs.load();
    // Measured on the steady clock, because a fake clock may stand still; at exactly the bound the
    // process is stopped.
    if (std::chrono::steady_clock::now() - m_start < std::chrono::milliseconds(bound)) return;
    std::fprintf(stderr,
                 "%s: a wait on the test's fake clock never ended (%lld ms of real time): the test neither set what "
                 "it waits for nor moved the clock past its end\n",
                 m_what, static_cast<long long>(bound));
    std::abort();
}

}  // namespace platform
