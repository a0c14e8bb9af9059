/*
 * Holds a thermostat's week plans: an owner has week maps, a map has groups of days, a group has a
 * program, and a program has periods. Each level owns the one below and copies it deeply through
 * Clone, so a copy can be edited without touching the plan in use. Sizes are set from above:
 * Update spreads the map's periods per day over its groups, so it has to run after
 * m_nPeriodsPerDay changes.
 */
#include "varkel/climate/hvacschedule.h"

#include <algorithm>

#include "varkel/climate/hvacserver.h"

bool CHVACSetpoint::Differs(const CHVACSetpoint& other) const {
    return m_nStart != other.m_nStart || m_nFan != other.m_nFan || !(m_setpoint == other.m_setpoint);
}

// The upper limit, 1440, is itself accepted, but a clock minute ends at 1439, so PeriodAt does not
// reach such a start during the day.
int CHVACSetpoint::FixupStartTime(int minute) { return std::clamp(minute, 0, kMinutesPerDay); }

int CHVACSetpoint::FixupFanState(int fan) { return fan >= 0 && fan <= 0xFF ? fan : kLeaveFan; }

// A period without heat and cool set points counts as different even if its start and fan agree.
bool CHVACSetpoint_CoolHeat::Differs(const CHVACSetpoint& other) const {
    const auto* coolHeat = dynamic_cast<const CHVACSetpoint_CoolHeat*>(&other);
    return !coolHeat || CHVACSetpoint::Differs(other) || !(m_heat == coolHeat->m_heat) || !(m_cool == coolHeat->m_cool);
}

CHVACProgram::CHVACProgram(const CHVACProgram& other) {
    for (const auto& setpoint : other.m_setpoints) m_setpoints.push_back(setpoint->Clone());
}

CHVACSetpoint* CHVACProgram::Setpoint(int i) const {
    return i >= 0 && i < NSetpoints() ? m_setpoints[static_cast<std::size_t>(i)].get() : nullptr;
}

void CHVACProgram::SetNSetpoints(int n) {
    n = std::clamp(n, 0, CWeekMap::kMaxPeriods);
    while (NSetpoints() > n) m_setpoints.pop_back();
    while (NSetpoints() < n) m_setpoints.push_back(NewSetpoint());
}

// The scan does not stop early, so the highest index whose start has passed wins. With starts 360,
// 480, 1080 and 1320, minute 500 gives 1 and minute 300 gives -1.
int CHVACProgram::PeriodAt(int minute) const {
    int found = -1;
    for (int i = 0; i < NSetpoints(); ++i)
        if (m_setpoints[static_cast<std::size_t>(i)]->StartTime() <= minute) found = i;
    return found;
}

CWeekMap::CWeekMap(const CWeekMap& other)
    : m_nModeMask(other.m_nModeMask), m_nPeriodsPerDay(other.m_nPeriodsPerDay), m_bCoolHeat(other.m_bCoolHeat),
      m_dayGroups(other.m_dayGroups) {
    for (const auto& group : other.m_groups) m_groups.push_back(group->Clone());
}

CHVACProgram* CWeekMap::Group(int i) const { return i >= 0 && i < NGroups() ? m_groups[static_cast<std::size_t>(i)].get() : nullptr; }

void CWeekMap::SetNGroups(int n) {
    n = std::clamp(n, 1, kDays);
    while (NGroups() > n) m_groups.pop_back();
    while (NGroups() < n)
        m_groups.push_back(m_bCoolHeat ? std::make_unique<CHVACProgram_CoolHeat>() : std::make_unique<CHVACProgram>());
    // New groups are empty until this call gives them their periods; it also moves days of removed
    // groups to group 0.
    Update();
}

void CWeekMap::SetGroupWithDay(int day, int group) {
    if (day >= 0 && day < kDays && group >= 0 && group < NGroups()) m_dayGroups[static_cast<std::size_t>(day)] = group;
}

void CWeekMap::Update() {
    m_nPeriodsPerDay = std::clamp(m_nPeriodsPerDay, 1, kMaxPeriods);
    // SetNGroups calls Update again, but by then a group exists, so the recursion ends after one
    // level.
    if (m_groups.empty()) SetNGroups(1);
    for (auto& group : m_groups) group->SetNSetpoints(m_nPeriodsPerDay);
    for (int& group : m_dayGroups)
        if (group >= NGroups()) group = 0;
}

void CScheduleOwner::SetNWeekMaps(int n) {
    n = std::max(n, 0);
    while (NWeekMaps() > n) m_weekMaps.pop_back();
    while (NWeekMaps() < n) {
        auto map = std::make_unique<CHVACSchedule>(SchedulesCoolHeat());
        // The bit follows the map's index: the first map gets 1, the second 2, the third 4.
        map->m_nModeMask = 1 << NWeekMaps();
        FillStartingProgram(*map, CHVACServer::Celsius());
        m_weekMaps.push_back(std::move(map));
    }
}

CWeekMap* CScheduleOwner::WeekMapByModeIndex(int i) const {
    return i >= 0 && i < NWeekMaps() ? m_weekMaps[static_cast<std::size_t>(i)].get() : nullptr;
}

void CScheduleOwner::ReplaceWeekMap(int i, std::unique_ptr<CWeekMap> map) {
    if (i >= 0 && i < NWeekMaps() && map) m_weekMaps[static_cast<std::size_t>(i)] = std::move(map);
}

void FillStartingProgram(CWeekMap& map, bool celsius) {
    static constexpr int kStarts[] = {6 * 60, 8 * 60, 18 * 60, 22 * 60};
    const int scale = celsius ? CTemp::kCelsius : CTemp::kFahrenheit;
    // Must match the number of entries in kStarts, which the loop below indexes by period, and
    // must be set before SetNGroups, which sizes the program from it.
    map.m_nPeriodsPerDay = 4;
    map.SetNGroups(1);
    for (int day = 0; day < CWeekMap::kDays; ++day) map.SetGroupWithDay(day, 0);
    CHVACProgram& program = *map.Group(0);
    for (int p = 0; p < program.NSetpoints(); ++p) {
        CHVACSetpoint& period = *program.Setpoint(p);
        period.SetStartTime(kStarts[p]);
        period.SetFanState(CHVACSetpoint::kLeaveFan);
        if (auto* coolHeat = dynamic_cast<CHVACSetpoint_CoolHeat*>(&period)) {
            coolHeat->SetHeatSetpoint(CTemp(scale, celsius ? 20 : 68, 0));
            coolHeat->SetCoolSetpoint(CTemp(scale, celsius ? 26 : 78, 0));
        } else {
            period.SetSetpoint(CTemp(scale, celsius ? 21 : 70, 0));
        }
    }
}
