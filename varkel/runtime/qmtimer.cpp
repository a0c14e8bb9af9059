/*
 * Time shown is the ticks since m_start less m_nAheadMs, never below 0.
 */
#include "varkel/runtime/qmtimer.h"

#include "platform/clock.h"

CQMTimer::CQMTimer() : m_start(platform::TickCount()) {}
void CQMTimer::Restart() {
    m_start = platform::TickCount();
    m_nAheadMs = 0;
}

std::uint32_t CQMTimer::Elapsed() const {
    const std::uint32_t elapsed = platform::TickCount() - m_start;
    return elapsed > m_nAheadMs ? elapsed - m_nAheadMs : 0;
}

void CQMTimer::SetElapsed(std::int32_t ms) {
    const std::uint32_t now = platform::TickCount();
    // SetElapsed(-500) shows 0 after 300 ms and 200 after 700 ms. The 64-bit step lets the lowest
    // int32 value be negated.
    m_nAheadMs = ms < 0 ? static_cast<std::uint32_t>(-static_cast<std::int64_t>(ms)) : 0;
    m_start = ms < 0 ? now : now - static_cast<std::uint32_t>(ms);
}
