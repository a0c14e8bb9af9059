#include <algorithm>
#include <cstdint>

#include "brevant/ui/navgeo.h"
#include "common/tickdifference.h"

CNavLinear::CNavLinear(int from, int to, std::uint32_t duration)
    : m_nFrom(from), m_nTo(to), m_dwDuration(duration), m_nCurrent(from) {}

int CNavLinear::ValueAt(std::uint32_t e) const {
    if (m_dwDuration == 0) return m_nTo;  // no time to travel: there at once
    return m_nFrom + static_cast<int>(static_cast<std::int64_t>(m_nTo - m_nFrom) * e / m_dwDuration);
}

bool CNavLinear::StepFrom(std::uint32_t start, int* value) {
    const int next = ValueAt(std::min(TicksSince(start), m_dwDuration));
    if (next == m_nCurrent) return false;
    m_nCurrent = next;
    *value = next;
    return true;
}

bool CNavLinear::Step(int* value) {
    if (m_bRestartPending) {
        m_dwStart = platform::TickCount();
        m_bRestartPending = false;
    }
    return StepFrom(m_dwStart, value);
}

void CNavLinear::Restart() {
    if (m_nCurrent == m_nFrom) m_dwStart = platform::TickCount();
}

CNavDelayedLinear::CNavDelayedLinear(int from, int to, std::uint32_t delay, std::uint32_t duration)
    : CNavLinear(from, to, duration),
      m_dwDelay(delay),
      m_dwMotionStart(platform::TickCount()),
      m_dwDelayStart(m_dwMotionStart) {}

bool CNavDelayedLinear::Step(int* value) {
    if (m_bDelayRestartPending) {
        m_dwDelayStart = platform::TickCount();
        m_bDelayRestartPending = false;
    }
    if (!m_bStarted) {
        const std::uint32_t waited = TicksSince(m_dwDelayStart);
        if (waited < m_dwDelay) return false;
        m_dwMotionStart = platform::TickCount() - (waited - m_dwDelay);
        m_bStarted = true;
    }
    return StepFrom(m_dwMotionStart, value);
}

void CNavDelayedLinear::Restart() {
    if (m_nCurrent != m_nFrom && m_bStarted) return;
    const std::uint32_t waited = TicksSince(m_dwDelayStart);
    if (!m_bStarted && waited >= m_dwDelay) m_dwDelay = waited;
    m_dwMotionStart = platform::TickCount();
}
