#include "varkel/qmtimer.h"

#include "platform/clock.h"

CQMTimer::CQMTimer() : m_start(platform::TickCount()) {}
void CQMTimer::Restart() { m_start = platform::TickCount(); }
std::uint32_t CQMTimer::Elapsed() const { return platform::TickCount() - m_start; }
void CQMTimer::SetElapsed(std::uint32_t ms) { m_start = platform::TickCount() - ms; }
