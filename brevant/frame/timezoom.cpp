/*
 * Keeps a time window as an end and a level, and derives span and start from them on demand, so
 * moving the end moves the whole window. Zooming first pops a window saved in the opposite
 * direction's history and steps along the ladder only when that is empty. Neither zoom method
 * saves anything itself: the matching SaveBefore method has to run first for the step to be undone
 * exactly.
 */
#include "brevant/frame/timezoom.h"

#include "brevant/frame/timeview.h"
#include "common/qmassert.h"

CTimeZoom::CTimeZoom() { m_end.GetPresentTime(1); }

CTimeZoom::~CTimeZoom() = default;

// The custom span is stored for ladder levels too. SpanMinutes ignores it there, but IsSame still
// compares it.
void CTimeZoom::Set(int level, CQMTime end, std::int32_t customSpan) {
    if (level == kCustom && customSpan < 1) QMAssert("timezoom", 166, 1);
    m_nLevel = level;
    m_end = end;
    m_nCustomSpan = customSpan;
}

std::int32_t CTimeZoom::LadderSpan(int level) {
    // Minutes for kMonth to kMinute, indexed by level without a check; the month is 31 days, 31 *
    // 1440 = 44640.
    static constexpr std::int32_t kSpans[] = {44640, 10080, 1440, 360, 60, 1};
    return kSpans[level];
}

std::int32_t CTimeZoom::SpanMinutes() const {
    // Must come first: kCustom passes the range check below but has no entry in the ladder.
    // kUnpositioned ends in the assertion.
    if (m_nLevel == kCustom) return m_nCustomSpan;
    if (m_nLevel < kMonth || m_nLevel > kCustom) {
        QMAssert("timezoom", 149, 1);
        return 1;
    }
    return LadderSpan(m_nLevel);
}

CQMTime& CTimeZoom::GetStart(CQMTime& out) const {
    out = m_end;
    out.AddMinutes(-static_cast<std::int64_t>(SpanMinutes()));
    return out;
}

CQMTime& CTimeZoom::GetEnd(CQMTime& out) const {
    out = m_end;
    return out;
}

// The limits belong to the finer level: 30240 minutes, exactly three weeks, is still a week, and
// 30241 is a month. Even the shortest custom span counts as an hour.
int CTimeZoom::EffectiveLevel() const {
    if (m_nLevel != kCustom) return m_nLevel;
    // Three weeks, five days, eighteen hours and three hours.
    if (m_nCustomSpan >= 30241) return kMonth;
    if (m_nCustomSpan >= 7201) return kWeek;
    if (m_nCustomSpan >= 1081) return kDay;
    if (m_nCustomSpan >= 181) return kSixHours;
    return kHour;
}

void CTimeZoom::Assign(const CTimeZoom& other) {
    m_nLevel = other.m_nLevel;
    m_end = other.m_end;
    m_nCustomSpan = other.m_nCustomSpan;
}

// Compares the end down to the millisecond; the histories play no part.
bool CTimeZoom::IsSame(const CTimeZoom& other) const {
    const SYSTEMTIME& a = m_end.GetSystemTime();
    const SYSTEMTIME& b = other.m_end.GetSystemTime();
    return m_nLevel == other.m_nLevel && m_nCustomSpan == other.m_nCustomSpan && a.wYear == b.wYear &&
           a.wMonth == b.wMonth && a.wDayOfWeek == b.wDayOfWeek && a.wDay == b.wDay && a.wHour == b.wHour &&
           a.wMinute == b.wMinute && a.wSecond == b.wSecond && a.wMilliseconds == b.wMilliseconds;
}

void CTimeZoom::Save(History& history) const {
    auto copy = std::make_unique<CTimeZoom>();
    copy->Assign(*this);
    history.push_back(std::move(copy));
}

// Assign leaves the histories alone, which matters here because the entry being copied lives in
// one of them.
bool CTimeZoom::Restore(History& history) {
    if (history.empty()) return false;
    Assign(*history.back());
    history.pop_back();
    return true;
}

// month -> week -> day -> six hours -> hour -> 5 minutes; a custom window first snaps to its
// effective level.
void CTimeZoom::StepFiner() {
    // A custom span of 3000 minutes counts as a day, so the step below leads to six hours.
    if (m_nLevel == kCustom) m_nLevel = EffectiveLevel();
    if (m_nLevel < kMinute) ++m_nLevel;
    // Stepping on from an hour gives the five-minute custom window. That window snaps back to an
    // hour first, so a further step gives five minutes again.
    if (m_nLevel == kMinute) {
        m_nLevel = kCustom;
        m_nCustomSpan = kFinestCustomSpan;
    }
}

void CTimeZoom::ZoomIn() {
    if (Restore(m_zoomOutHistory)) return;
    CQMTime centre = m_end;
    centre.AddMinutes(-static_cast<std::int64_t>(SpanMinutes() / 2));
    ZoomInAt(centre);
}

// Ignores the histories. A day ending at 24:00 zoomed around 12:00 becomes six hours ending at
// 15:00.
void CTimeZoom::ZoomInAt(CQMTime centre) {
    StepFiner();
    m_end = centre;
    m_end.AddMinutes(SpanMinutes() / 2);
}

void CTimeZoom::ZoomOut(CTimeView& view) {
    if (Restore(m_zoomInHistory)) return;
    if (m_nLevel == kCustom) m_nLevel = EffectiveLevel();
    if (m_nLevel == kMonth) return;  // a month window cannot grow
    CQMTime centre = m_end;
    centre.AddMinutes(-static_cast<std::int64_t>(SpanMinutes() / 2));
    --m_nLevel;
    m_end = centre;
    m_end.AddMinutes(SpanMinutes() / 2);
    // Keeping the centre can push the end into the future: a day ending now becomes a week ending
    // three days ahead. The limit is asked for with the new span, so this has to follow the level
    // change.
    CQMTime latest;
    view.GetLatestTime(latest, SpanMinutes());
    if (m_end > latest) m_end = latest;
}
