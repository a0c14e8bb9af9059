#include "common/qmtimespan.h"

CQMTimeSpan::CQMTimeSpan(int days, int hours, int minutes, int seconds, int milliseconds) {
    Set(days, hours, minutes, seconds, milliseconds);
}

void CQMTimeSpan::Set(int days, int hours, int minutes, int seconds, int milliseconds) {
    std::int64_t count = static_cast<std::int64_t>(days) * static_cast<std::int64_t>(kDay) +
                         static_cast<std::int64_t>(hours) * static_cast<std::int64_t>(kHour) +
                         static_cast<std::int64_t>(minutes) * static_cast<std::int64_t>(kMinute) +
                         static_cast<std::int64_t>(seconds) * static_cast<std::int64_t>(kSecond) +
                         static_cast<std::int64_t>(milliseconds) * static_cast<std::int64_t>(kMillisecond);
    m_nSign = 0;
    m_nMagnitude = static_cast<std::uint64_t>(count);
}

void CQMTimeSpan::SetCount(std::int64_t count) {
    m_nSign = count < 0 ? 1 : 0;
    m_nMagnitude = count < 0 ? 0ULL - static_cast<std::uint64_t>(count) : static_cast<std::uint64_t>(count);
}
