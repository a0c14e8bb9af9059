#include "tessel/downloadbackoff.h"

#include <algorithm>

#include "platform/clock.h"

bool DownloadBackoff::Due() const {
    return m_dwWaitMs == 0 || platform::TickCount() - m_dwFailedAt >= m_dwWaitMs;
}

void DownloadBackoff::Record(int succeeded) {
    if (succeeded) {
        m_dwWaitMs = 0;
        return;
    }
    m_dwWaitMs = m_dwWaitMs == 0 ? kFirstWaitMs : std::min(m_dwWaitMs * 2, kLongestWaitMs);
    m_dwFailedAt = platform::TickCount();
}
