#pragma once
#include <cstdint>

#include "common/qmstring.h"

// A signed duration in 100-nanosecond units, kept as a sign and a magnitude.
class CQMTimeSpan {
public:
    static constexpr std::uint64_t kMillisecond = 10000ULL;
    static constexpr std::uint64_t kSecond = 10000000ULL;
    static constexpr std::uint64_t kMinute = 600000000ULL;
    static constexpr std::uint64_t kHour = 36000000000ULL;
    static constexpr std::uint64_t kDay = 864000000000ULL;
    static constexpr std::uint64_t kWeek = 6048000000000ULL;

    CQMTimeSpan() = default;
    CQMTimeSpan(int days, int hours, int minutes, int seconds, int milliseconds);
    virtual ~CQMTimeSpan() = default;

    void Set(int days, int hours, int minutes, int seconds, int milliseconds);
    void SetCount(std::int64_t count);
    int Sign() const { return m_nSign; }
    bool IsNegative() const { return m_nSign != 0; }
    void SetSign(int sign) { m_nSign = sign ? 1 : 0; }
    std::uint64_t Magnitude() const { return m_nMagnitude; }

    // Parts: each below the next larger unit (days below a week).
    int Days() const { return Part(kDay, kWeek); }
    int Hours() const { return Part(kHour, kDay); }
    int Minutes() const { return Part(kMinute, kHour); }
    int Seconds() const { return Part(kSecond, kMinute); }
    int Milliseconds() const { return Part(kMillisecond, kSecond); }

    std::int64_t TotalDays() const { return static_cast<std::int64_t>(m_nMagnitude / kDay); }
    std::int64_t TotalHours() const { return static_cast<std::int64_t>(m_nMagnitude / kHour); }
    std::int64_t TotalMinutes() const { return static_cast<std::int64_t>(m_nMagnitude / kMinute); }
    std::int64_t TotalSeconds() const { return static_cast<std::int64_t>(m_nMagnitude / kSecond); }
    std::int64_t TotalMilliseconds() const { return static_cast<std::int64_t>(m_nMagnitude / kMillisecond); }

    // "2 Hours, 3 Min, 4 Sec", "2 Minutes, 5 Sec", "1 Second", "0 Seconds": the dictionary's
    // translations of section "Time"; the second form appends ", %d msec".
    static CQMString DurationText(int seconds);
    static CQMString DurationText(int seconds, int milliseconds);
    CQMString ShortText() const;       // total minutes and seconds, "%d:%02d"
    CQMString HourMinuteText() const;  // total hours and minutes, "%d:%02d"
    CQMString LongText() const;        // total hours, minutes and seconds, "%d:%02d:%02d"

private:
    int Part(std::uint64_t unit, std::uint64_t next) const { return static_cast<int>((m_nMagnitude % next) / unit); }

    int m_nSign = 0;
    std::uint64_t m_nMagnitude = 0;
};
