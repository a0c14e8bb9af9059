#include "common/qmtime.h"

#include "common/qmassert.h"
#include "common/qmbytewait.h"
#include "platform/fdwait.h"

std::int32_t g_nClockOffset = 0;

namespace {

constexpr std::int64_t kDaysFrom1601To1970 = 134774;

constexpr const char* kDayNames[7] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};
constexpr const char* kDayShortNames[7] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
constexpr const char* kMonthNames[12] = {"January", "February", "March",     "April",   "May",      "June",
                                         "July",    "August",   "September", "October", "November", "December"};
constexpr const char* kMonthShortNames[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// The name at index in a table of count names, translated in the section; out of range, a
// report and the fallback.
CQMString NameAt(const char* const* names, int count, int index, const char* section, const CQMString& fallback) {
    if (!QM_VERIFY(index >= 0 && index < count)) return fallback;
    return CQMString(names[index], section);
}

// 0 shows as 12, 13-23 as 1-11.
int TwelveHour(int hour) {
    if (hour == 0) return 12;
    return hour > 12 ? hour - 12 : hour;
}

CQMString TimeOfDay(int minutes, const char* format, const char* am, const char* pm) {
    int hour = minutes / 60;
    CQMString text(CQMSTRING_CHAR);
    text.Format(format, TwelveHour(hour), minutes % 60, hour >= 12 ? pm : am);
    return text;
}

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

// Days since 1970-01-01 of a civil date (proleptic Gregorian).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void CivilFromDays(std::int64_t z, int& y, unsigned& m, unsigned& d) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    y = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2));
}

}  // namespace

CQMTime::CQMTime() { GetPresentTime(); }

void CQMTime::GetPresentTime(int adjust) {
    m_st = platform::LocalTime();
    if (adjust) AddMinutes(g_nClockOffset);
}

void CQMTime::SetRaw(int year, int month, int dayOfWeekSunday, int day, int hour, int minute, int second, int ms) {
    m_st.wYear = static_cast<std::uint16_t>(year);
    m_st.wMonth = static_cast<std::uint16_t>(month);
    m_st.wDayOfWeek = static_cast<std::uint16_t>(dayOfWeekSunday);
    m_st.wDay = static_cast<std::uint16_t>(day);
    m_st.wHour = static_cast<std::uint16_t>(hour);
    m_st.wMinute = static_cast<std::uint16_t>(minute);
    m_st.wSecond = static_cast<std::uint16_t>(second);
    m_st.wMilliseconds = static_cast<std::uint16_t>(ms);
}

int CQMTime::Hour12() const { return TwelveHour(m_st.wHour); }

CQMString CQMTime::AMPMText() const { return CQMString(m_st.wHour < 12 || m_st.wHour == 24 ? "AM" : "PM"); }

CQMString CQMTime::TimeTextShort() const {
    CQMString text(CQMSTRING_CHAR);
    text.Format("%d:%02d %s", Hour12(), Minute(), static_cast<const char*>(AMPMText()));
    return text;
}

CQMString CQMTime::TimeText() const {
    CQMString text(CQMSTRING_CHAR);
    text.Format("%d:%02d:%02d %s", Hour12(), Minute(), Second(), static_cast<const char*>(AMPMText()));
    return text;
}

CQMString CQMTime::DayOfWeekText() const { return DayOfWeekName(DayOfWeek()); }
CQMString CQMTime::DayOfWeekTextShort() const { return DayOfWeekShortName(DayOfWeek()); }
CQMString CQMTime::MonthText() const { return MonthName(Month()); }
CQMString CQMTime::MonthTextShort() const { return MonthShortName(Month()); }

bool CQMTime::ToCount(const SYSTEMTIME& st, std::uint64_t& count) {
    if (st.wYear < 1601 || st.wYear > 30827 || st.wMonth < 1 || st.wMonth > 12 || st.wDay < 1 ||
        st.wDay > DaysInMonth(st.wYear, st.wMonth) || st.wHour > 23 || st.wMinute > 59 || st.wSecond > 59 ||
        st.wMilliseconds > 999)
        return false;
    std::int64_t days = DaysFromCivil(st.wYear, st.wMonth, st.wDay) + kDaysFrom1601To1970;
    count = static_cast<std::uint64_t>(days) * CQMTimeSpan::kDay + st.wHour * CQMTimeSpan::kHour +
            st.wMinute * CQMTimeSpan::kMinute + st.wSecond * CQMTimeSpan::kSecond +
            st.wMilliseconds * CQMTimeSpan::kMillisecond;
    return true;
}

bool CQMTime::FromCount(std::uint64_t count, SYSTEMTIME& st) {
    std::uint64_t days = count / CQMTimeSpan::kDay;
    std::uint64_t rest = count % CQMTimeSpan::kDay;
    int y;
    unsigned m, d;
    CivilFromDays(static_cast<std::int64_t>(days) - kDaysFrom1601To1970, y, m, d);
    if (y > 30827) return false;
    st.wYear = static_cast<std::uint16_t>(y);
    st.wMonth = static_cast<std::uint16_t>(m);
    st.wDay = static_cast<std::uint16_t>(d);
    st.wDayOfWeek = static_cast<std::uint16_t>((days + 1) % 7);  // 1601-01-01 was a Monday
    st.wHour = static_cast<std::uint16_t>(rest / CQMTimeSpan::kHour);
    st.wMinute = static_cast<std::uint16_t>(rest % CQMTimeSpan::kHour / CQMTimeSpan::kMinute);
    st.wSecond = static_cast<std::uint16_t>(rest % CQMTimeSpan::kMinute / CQMTimeSpan::kSecond);
    st.wMilliseconds = static_cast<std::uint16_t>(rest % CQMTimeSpan::kSecond / CQMTimeSpan::kMillisecond);
    return true;
}

std::uint64_t CQMTime::Count() const {
    std::uint64_t count = 0;
    ToCount(m_st, count);
    return count;
}

void CQMTime::Normalise() {
    std::uint64_t count;
    if (ToCount(m_st, count)) FromCount(count, m_st);
}

void CQMTime::SetYear(int year) {
    m_st.wYear = static_cast<std::uint16_t>(year);
    Normalise();
}

void CQMTime::SetMonth(int month) {
    m_st.wMonth = static_cast<std::uint16_t>(month);
    Normalise();
}

void CQMTime::SetDay(int day) {
    m_st.wDay = static_cast<std::uint16_t>(day);
    Normalise();
}

void CQMTime::SetDayOfWeek(int mondayBased) {
    m_st.wDayOfWeek = static_cast<std::uint16_t>(mondayBased == 6 ? 0 : mondayBased + 1);
}

void CQMTime::AddUnits(std::int64_t n, std::uint64_t unit) {
    if (n == 0) return;
    std::uint64_t count;
    if (!QM_VERIFY(ToCount(m_st, count))) return;
    count += static_cast<std::uint64_t>(n) * unit;
    SYSTEMTIME st;
    if (QM_VERIFY(FromCount(count, st))) m_st = st;
}

CQMTimeSpan CQMTime::operator-(const CQMTime& other) const {
    std::uint64_t a = Count();
    std::uint64_t b = other.Count();
    CQMTimeSpan span;
    span.SetCount(static_cast<std::int64_t>(a - b));
    return span;
}

bool CQMTime::operator==(const CQMTime& other) const {
    return m_st.wYear == other.m_st.wYear && m_st.wMonth == other.m_st.wMonth &&
           m_st.wDayOfWeek == other.m_st.wDayOfWeek && m_st.wDay == other.m_st.wDay &&
           m_st.wHour == other.m_st.wHour && m_st.wMinute == other.m_st.wMinute &&
           m_st.wSecond == other.m_st.wSecond && m_st.wMilliseconds == other.m_st.wMilliseconds;
}

namespace {
thread_local QMPauseHook t_pauseHook = nullptr;
thread_local void* t_pPauseContext = nullptr;
}  // namespace

void SetThreadPauseHook(QMPauseHook hook, void* context) {
    t_pauseHook = hook;
    t_pPauseContext = context;
}

void QMSleep(std::uint32_t ms) {
    if (t_pauseHook)
        t_pauseHook(t_pPauseContext);
    else
        platform::Sleep(ms);
}

void QMWaitBytes(int fd, std::uint32_t ms) {
    if (t_pauseHook)
        t_pauseHook(t_pPauseContext);
    else
        platform::WaitReadable(fd, ms);
}

CQMString TimeOfDayText(int minutes) { return TimeOfDay(minutes, "%d:%02d %s", " AM", " PM"); }
CQMString TimeOfDayTextCompact(int minutes) { return TimeOfDay(minutes, "%d:%02d%s", "a", "p"); }

CQMString DayOfWeekName(int day) { return NameAt(kDayNames, 7, day, "Day", CQMString()); }
CQMString DayOfWeekShortName(int day) { return NameAt(kDayShortNames, 7, day, "Day", CQMString("???")); }
CQMString MonthName(int month) { return NameAt(kMonthNames, 12, month - 1, "Month", CQMString("Unknown", "")); }
CQMString MonthShortName(int month) { return NameAt(kMonthShortNames, 12, month - 1, "Month Abbrv", CQMString("???")); }
