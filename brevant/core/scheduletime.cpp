#include "brevant/core/scheduletime.h"

#include <cstdlib>

#include "common/localstring.h"
#include "common/qmtime.h"

CScheduleTime::CScheduleTime(const CQMString& name, int kind, int value)
    : m_strName(name), m_nKind(kind), m_nValue(value), m_nEffectiveMinutes(value) {}

void CScheduleTime::ComputeEffective(int sunriseMinutes, int sunsetMinutes) {
    int minutes = m_nValue;
    if (m_nKind == kSunrise) minutes += sunriseMinutes;
    if (m_nKind == kSunset) minutes += sunsetMinutes;
    while (minutes < 0) minutes += kMinutesPerDay;
    while (minutes > kMinutesPerDay) minutes -= kMinutesPerDay;
    m_nEffectiveMinutes = minutes;
}

void CScheduleTime::Adjust(int deltaMinutes, int notify) {
    m_nValue += deltaMinutes;
    Clamp();
    if (notify)
        OnChanged();
    else
        m_bChanged = true;
}

void CScheduleTime::Clamp() {
    if (m_nKind == kClock) {
        // The clock wraps around midnight in the pages' 10-minute steps.
        if (m_nValue == kMinutesPerDay)
            m_nValue = 0;
        else if (m_nValue > kMinutesPerDay)
            m_nValue = 10;
        else if (m_nValue < 0)
            m_nValue = kMinutesPerDay - 10;
        return;
    }
    if (m_nValue > kMaxOffset) m_nValue = kMaxOffset;
    if (m_nValue < -kMaxOffset) m_nValue = -kMaxOffset;
}

CQMString CScheduleTime::KindName(int kind) {
    static constexpr const char* kNames[] = {"Sunrise", "Sunset", "Clock"};
    if (kind < kSunrise || kind > kClock) return CQMString("ERROR", "");
    return LoadLocalString(kNames[kind], "Schedule", 1);
}

CQMString CScheduleTime::FormatOffset(int withName) const {
    if (m_nKind == kClock) return TimeOfDayText(m_nValue);
    const int minutes = std::abs(m_nValue);
    const int h = minutes / 60;
    const int m = minutes % 60;
    CQMString text(CQMSTRING_WCHAR);
    if (!withName) {
        if (m_nValue < 0) text.Format(u"(-) %d:%02d", h, m);
        if (m_nValue > 0) text.Format(u"(+) %d:%02d", h, m);
        return text;
    }
    CQMString name = GetKindName();
    if (m_nValue == 0) return name;
    const char16_t* n = static_cast<const char16_t*>(name);
    if (h == 0)
        text.Format(m_nValue < 0 ? u"%s -%dm" : u"%s +%dm", n, m);
    else
        text.Format(m_nValue < 0 ? u"%s -%dh %dm" : u"%s +%dh %dm", n, h, m);
    return text;
}
