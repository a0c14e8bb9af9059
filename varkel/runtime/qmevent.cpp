/*
 * Waiters sleep in short slices and look at the flag and the process clock after each, so either a
 * Set or a moved clock ends the wait.
 */
#include "varkel/runtime/qmevent.h"

#include <chrono>

#include "platform/clock.h"
#include "platform/waitguard.h"

namespace {
// How often a wait looks at the clock: a fake clock moves without waking anyone.
constexpr auto kSlice = std::chrono::milliseconds(5);
}  // namespace

void CQMEvent::Set() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_bSet = true;
    }
    m_changed.notify_all();
}

void CQMEvent::Reset() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_bSet = false;
}

bool CQMEvent::Wait(std::uint32_t ms) { return WaitSince(platform::TickCount(), ms); }

bool CQMEvent::WaitSince(std::uint32_t start, std::uint32_t ms) {
    const platform::WaitGuard guard("CQMEvent::Wait");
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        guard.Check();
        // The flag is looked at before the time, so a wait of 0 ms still takes an event that is
        // already set.
        if (m_bSet) {
            // Done under the lock, so one Set releases only one waiter of an automatic event.
            if (!m_bManualReset) m_bSet = false;
            return true;
        }
        // Unsigned subtraction survives the wrap: from 0xFFFFFFF0 to 0x10 is 32 ms.
        if (platform::TickCount() - start >= ms) return false;
        m_changed.wait_for(lock, kSlice);
    }
}
