/*
 * Keeps a doubling wait between connection attempts and limits how often they are traced.
 */
#include "integrareconnect.h"

#include <algorithm>

bool CIntegraReconnect::Due() const { return m_nWaitMs == 0 || m_failedAt.Elapsed() >= m_nWaitMs; }

bool CIntegraReconnect::TraceAttempt() {
    if (m_nWaitMs != 0 && m_tracedAt.Elapsed() < kTraceEveryMs) return false;
    m_tracedAt.Restart();
    return true;
}

void CIntegraReconnect::Failed() {
    // Successive failures wait 50, 100, 200, 400, 800, 1600, 3200 and then 5000 ms, as 6400 is
    // cut.
    m_nWaitMs = m_nWaitMs == 0 ? kFirstWaitMs : std::min(m_nWaitMs * 2, kLongestWaitMs);
    m_failedAt.Restart();
}

void CIntegraReconnect::Succeeded() { m_nWaitMs = 0; }
