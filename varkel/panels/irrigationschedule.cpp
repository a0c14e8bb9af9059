#include "varkel/panels/irrigationschedule.h"

#include <algorithm>

#include "varkel/panels/servicestate.h"

namespace {

constexpr const char* kStateKey = "irrigation";
constexpr int kDayMinutes = 1440;
constexpr int kMaxPercent = 255;
// Without saved ones, four clock times, none of which runs a zone until the panels give it a time.
constexpr int kDefaultMinutes[CIrrigationSchedule::kStartTimes] = {360, 720, 1080, 1260};

// Days since 1 January 1970 of a date of the proleptic Gregorian calendar.
long DaysFromEpoch(int year, int month, int day) {
    year -= month <= 2;
    const long era = (year >= 0 ? year : year - 399) / 400;
    const long yoe = year - era * 400;
    const long doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

}  // namespace

CIrrigationSchedule::CIrrigationSchedule(CServiceState& state) : m_state(state) {
    m_percent.fill(100);
    for (int i = 0; i < kStartTimes; ++i)
        m_startTimes.push_back({i + 1, "Start Time " + std::to_string(i + 1), kClock, kDefaultMinutes[i]});
    Load();
}

void CIrrigationSchedule::Load() {
    const std::optional<nlohmann::json> saved = m_state.Get(kStateKey);
    if (!saved || !saved->is_object()) return;
    if (const auto times = saved->find("startTimes"); times != saved->end() && times->is_array())
        for (const nlohmann::json& entry : *times)
            if (entry.is_array() && entry.size() == 3 && entry[0].is_number_integer() && entry[1].is_number_integer() &&
                entry[2].is_number_integer())
                SetStartTime(entry[0].get<int>(), entry[1].get<int>(), entry[2].get<int>());
    if (const auto percent = saved->find("percent"); percent != saved->end() && percent->is_array() && percent->size() == 12)
        for (int month = 1; month <= 12; ++month)
            if ((*percent)[month - 1].is_number_integer()) {
                const int value = (*percent)[month - 1].get<int>();
                if (value >= 0 && value <= kMaxPercent) m_percent[static_cast<std::size_t>(month - 1)] = value;
            }
}

void CIrrigationSchedule::Save() {
    nlohmann::json times = nlohmann::json::array();
    for (const IrrigationStartTime& t : m_startTimes) times.push_back({t.id, t.kind, t.minutes});
    m_state.Set(kStateKey, {{"startTimes", times}, {"percent", m_percent}});
}

bool CIrrigationSchedule::HasStartTime(int id) const {
    return std::any_of(m_startTimes.begin(), m_startTimes.end(), [id](const IrrigationStartTime& t) { return t.id == id; });
}

bool CIrrigationSchedule::SetStartTime(int id, int kind, int minutes) {
    const bool fits = kind == kClock ? minutes >= 0 && minutes <= kDayMinutes
                                     : (kind == kSunrise || kind == kSunset) && minutes >= -kDayMinutes && minutes <= kDayMinutes;
    const auto at = std::find_if(m_startTimes.begin(), m_startTimes.end(), [id](const IrrigationStartTime& t) { return t.id == id; });
    if (!fits || at == m_startTimes.end()) return false;
    at->kind = kind;
    at->minutes = minutes;
    Save();
    return true;
}

std::optional<int> CIrrigationSchedule::EffectiveMinute(const IrrigationStartTime& startTime, std::optional<SunTimes> sun) {
    int minute = startTime.minutes;
    if (startTime.kind != kClock) {
        if (!sun) return std::nullopt;
        minute += startTime.kind == kSunrise ? sun->sunrise : sun->sunset;
    }
    return ((minute % kDayMinutes) + kDayMinutes) % kDayMinutes;
}

int CIrrigationSchedule::Percent(int month) const {
    return month >= 1 && month <= 12 ? m_percent[static_cast<std::size_t>(month - 1)] : 0;
}

bool CIrrigationSchedule::SetPercent(int month, int percent) {
    if (month < 1 || month > 12 || percent < 0 || percent > kMaxPercent) return false;
    m_percent[static_cast<std::size_t>(month - 1)] = percent;
    Save();
    return true;
}

bool CIrrigationSchedule::WateringDay(int code, int year, int month, int day, int weekday) {
    const int mode = code & 0xF;
    if (mode == 1) return ((code >> (16 + weekday)) & 1) != 0;
    if (mode == 2) return day % 2 == 0;
    if (mode == 3) return day % 2 == 1;
    // Every 2nd to 5th day, counted from a fixed day so that the rhythm holds across months.
    if (mode >= 4 && mode <= 7) return DaysFromEpoch(year, month, day) % (mode - 2) == 0;
    return false;
}
