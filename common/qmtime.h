#pragma once
#include <cstdint>

#include "common/qmstring.h"
#include "common/qmtimespan.h"
#include "platform/clock.h"

using SYSTEMTIME = platform::SystemTime;

// Minutes to add to the local clock to follow the controller's, for a panel whose clock could
// not be set (0 otherwise). The connection's clock message keeps it.
extern std::int32_t g_nClockOffset;

// Local date and time. Every interface counts the day of week 0 = Monday .. 6 = Sunday; only the
// stored SYSTEMTIME counts from Sunday.
class CQMTime {
public:
    CQMTime();  // the present local time
    CQMTime(const SYSTEMTIME& st) : m_st(st) {}
    CQMTime(const CQMTime&) = default;
    CQMTime& operator=(const CQMTime&) = default;
    virtual ~CQMTime() = default;

    void SetRaw(int year, int month, int dayOfWeekSunday, int day, int hour, int minute, int second, int ms);
    const SYSTEMTIME& GetSystemTime() const { return m_st; }
    // The local clock; with adjust, moved by g_nClockOffset to the controller's present time.
    void GetPresentTime(int adjust = 0);

    int Year() const { return m_st.wYear; }
    int Month() const { return m_st.wMonth; }
    int Day() const { return m_st.wDay; }
    int DayOfWeek() const { return m_st.wDayOfWeek == 0 ? 6 : m_st.wDayOfWeek - 1; }
    int Hour() const { return m_st.wHour; }
    int Minute() const { return m_st.wMinute; }
    int Second() const { return m_st.wSecond; }
    int MSecond() const { return m_st.wMilliseconds; }
    int Hour12() const;

    // Display texts; the names are the dictionary's translations.
    CQMString AMPMText() const;
    CQMString TimeTextShort() const;  // "1:05 PM"
    CQMString TimeText() const;       // "1:05:09 PM"
    CQMString DayOfWeekText() const;
    CQMString DayOfWeekTextShort() const;
    CQMString MonthText() const;
    CQMString MonthTextShort() const;

    // Year, month and day are normalised through the 64-bit count (the day of week follows);
    // a date that does not exist stays as stored.
    void SetYear(int year);
    void SetMonth(int month);
    void SetDay(int day);
    void SetDayOfWeek(int mondayBased);
    void SetHour(int hour) { m_st.wHour = static_cast<std::uint16_t>(hour); }
    void SetMinute(int minute) { m_st.wMinute = static_cast<std::uint16_t>(minute); }
    void SetSecond(int second) { m_st.wSecond = static_cast<std::uint16_t>(second); }
    void SetMSecond(int ms) { m_st.wMilliseconds = static_cast<std::uint16_t>(ms); }

    void AddDays(std::int64_t n) { AddUnits(n, CQMTimeSpan::kDay); }
    void AddHours(std::int64_t n) { AddUnits(n, CQMTimeSpan::kHour); }
    void AddMinutes(std::int64_t n) { AddUnits(n, CQMTimeSpan::kMinute); }
    void AddSeconds(std::int64_t n) { AddUnits(n, CQMTimeSpan::kSecond); }
    void AddMilliseconds(std::int64_t n) { AddUnits(n, CQMTimeSpan::kMillisecond); }

    CQMTimeSpan operator-(const CQMTime& other) const;
    bool operator==(const CQMTime& other) const;
    bool operator<(const CQMTime& other) const { return Count() < other.Count(); }
    bool operator<=(const CQMTime& other) const { return Count() <= other.Count(); }
    bool operator>(const CQMTime& other) const { return Count() > other.Count(); }
    bool operator>=(const CQMTime& other) const { return Count() >= other.Count(); }

    // 100-ns units since 1601-01-01; false for a date or time that does not exist.
    static bool ToCount(const SYSTEMTIME& st, std::uint64_t& count);
    static bool FromCount(std::uint64_t count, SYSTEMTIME& st);

private:
    std::uint64_t Count() const;
    void Normalise();
    void AddUnits(std::int64_t n, std::uint64_t unit);

    SYSTEMTIME m_st;
};

void QMSleep(std::uint32_t ms);
// Hands the calling thread's QMSleep pauses to hook(context) instead (null: sleep again); the
// controller core runs its link threads in steps this way in tests.
using QMPauseHook = void (*)(void* context);
void SetThreadPauseHook(QMPauseHook hook, void* context);

// The time of day of a count of minutes after midnight: "1:05  PM" (the format's blank and the
// text's), and the compact "1:05p".
CQMString TimeOfDayText(int minutes);
CQMString TimeOfDayTextCompact(int minutes);

// Localised names by Monday-based day (0-6) and by month (1-12).
CQMString DayOfWeekName(int day);
CQMString DayOfWeekShortName(int day);
CQMString MonthName(int month);
CQMString MonthShortName(int month);
