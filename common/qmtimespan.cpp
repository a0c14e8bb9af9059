#include "common/qmtimespan.h"

#include <cstdarg>

namespace {

// Formats with the translation of a format of section "Time"; the dictionary accepts only
// translations that ask for the same arguments as the key.
CQMString FormatLocal(const char* key, ...) {
    CQMString format(key, "Time");
    format.ConvertTowchar_t();
    CQMString text;
    std::va_list args;
    va_start(args, key);
    text.FormatV(static_cast<const char16_t*>(format), args);
    va_end(args);
    return text;
}

template <typename... Ints>
CQMString Text8(const char* format, Ints... values) {
    CQMString text(CQMSTRING_CHAR);
    text.Format(format, values...);
    return text;
}

}  // namespace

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

CQMString CQMTimeSpan::DurationText(int seconds) {
    int hours = seconds / 3600;
    int rest = seconds % 3600;
    if (hours > 0)
        return FormatLocal(hours == 1 ? "%d Hour, %d Min, %d Sec" : "%d Hours, %d Min, %d Sec", hours, rest / 60,
                           rest % 60);
    if (rest / 60 > 0) return FormatLocal(rest / 60 == 1 ? "%d Minute, %d Sec" : "%d Minutes, %d Sec", rest / 60, rest % 60);
    if (seconds == 1) return CQMString("1 Second", "Time");
    return FormatLocal("%d Seconds", seconds);
}

CQMString CQMTimeSpan::DurationText(int seconds, int milliseconds) {
    CQMString duration = DurationText(seconds);
    return FormatLocal("%s, %d msec", static_cast<const char16_t*>(duration), milliseconds);
}

CQMString CQMTimeSpan::ShortText() const {
    return Text8("%d:%02d", static_cast<int>(TotalMinutes()), Seconds());
}

CQMString CQMTimeSpan::HourMinuteText() const {
    return Text8("%d:%02d", static_cast<int>(TotalHours()), Minutes());
}

CQMString CQMTimeSpan::LongText() const {
    return Text8("%d:%02d:%02d", static_cast<int>(TotalHours()), Minutes(), Seconds());
}
