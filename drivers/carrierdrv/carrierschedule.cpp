// The thermostat's week schedule, downloaded into the zone: its period count, then one line per
// day and period, each acknowledged by the module.
#include <cstdio>

#include "drivers/carrierdrv/carrierinterface.h"
#include "drivers/carrierdrv/carriertstat.h"
#include "varkel/runtime/assertwrap.h"

namespace {

constexpr const char* kSource = "carrier";
constexpr int kNotCoolHeatLine = 582;
// Days in the order of CHVACSchedule::ProgramByDay, Monday first.
const char* const kDays[] = {"MON", "TUES", "WED", "THUR", "FRI", "SAT", "SUN"};
// The period's index in the day selects its name, so the table must match the period count: the
// second period is "DAY" in a four-period day but "SLP" in a two-period one.
const char* const kFourPeriods[] = {"WAKE", "DAY", "EVE", "SLP"};
const char* const kTwoPeriods[] = {"WAKE", "SLP"};

// Unlike FanText in the thermostat's commands, an unlisted fan state becomes "AUTO" here, so the
// last field of a schedule line is never empty.
const char* PeriodFanText(int fan) {
    switch (fan) {
        case 1: return "MED";
        case 3: return "HIGH";
        case 4: return "LOW";
        default: return "AUTO";
    }
}

}  // namespace

void CCarrierTStat::OnModeChanged(int mode) {
    {
        std::lock_guard<std::recursive_mutex> lock(ScheduleLock());
        CHVACSchedule* active = ActiveSchedule();
        CWeekMap* map = active ? WeekMapByModeIndex(mode) : nullptr;
        if (!map) return;
        auto* schedule = dynamic_cast<CHVACSchedule*>(map);
        // The new mode's schedule is downloaded only if it differs from the one active before the
        // change. The base class is told afterwards, once this block has released the schedule
        // lock.
        if (schedule && schedule != active) SendSchedule(*schedule);
    }
    CHVACSystem_CoolHeat::OnModeChanged(mode);
}

void CCarrierTStat::ActiveScheduleChanged(int group) {
    std::lock_guard<std::recursive_mutex> lock(ScheduleLock());
    CHVACSchedule* active = ActiveSchedule();
    // A change in a group that the active schedule does not have causes no download.
    if (active && active->Group(group)) SendSchedule(*active);
}

void CCarrierTStat::SendSchedule(const CHVACSchedule& schedule) {
    CCarrierInterface* bus = CarrierInterface();
    if (!bus) return;
    const int netId = DeviceNetID();
    // Lines of an earlier download still waiting for this zone are dropped first, so old and new
    // periods do not mix. The acknowledge flag of 1 tells them from the zone's ordinary commands,
    // which Queue() adds with 0.
    bus->RemoveQueuedLines(netId, 1);
    const int periods = schedule.m_nPeriodsPerDay;
    if (periods != 2 && periods != 4) {
        Trace("WARNING: Invalid Sched.Config must be 2 or 4 periods");
        return;
    }
    const int system = netId / 256;
    char line[96];
    // These two lines name only the system, so they carry key 0 instead of the zone's network id.
    // They are queued ahead of the periods they prepare for.
    std::snprintf(line, sizeof line, "S%dCFGPER!%d\r\n", system, periods);
    bus->QueueLine(line, 0, 1);
    std::snprintf(line, sizeof line, "S%dCFGPGM!ON\r\n", system);
    bus->QueueLine(line, 0, 1);
    const char* const* names = periods == 4 ? kFourPeriods : kTwoPeriods;
    const std::string prefix = ZonePrefix();
    for (int day = 0; day < CWeekMap::kDays; ++day) {
        const CHVACProgram* program = schedule.ProgramByDay(day);
        for (int p = 0; p < periods; ++p) {
            const auto* period = program ? dynamic_cast<const CHVACSetpoint_CoolHeat*>(program->Setpoint(p)) : nullptr;
            // A missing period, or one of another set-point type, is skipped alone; the remaining
            // periods of the week are still sent.
            if (!period) {
                AssertWrap(kSource, kNotCoolHeatLine);
                continue;
            }
            // For zone 3 of system 1, a Monday wake period at 390 minutes with set points 68 and
            // 76 and automatic fan becomes "S1Z3PGMMONWAKE!06:30 A, 68, 76, AUTO". Heating comes
            // before cooling, both in whole degrees of the zone's scale.
            std::snprintf(line, sizeof line, "%sPGM%s%s!%s, %d, %d, %s\r\n", prefix.c_str(), kDays[day], names[p],
                          ScheduleTimeText(period->StartTime()).c_str(), period->HeatSetpoint().T(Scale(), 0),
                          period->CoolSetpoint().T(Scale(), 0), PeriodFanText(period->FanState()));
            bus->QueueLine(line, netId, 1);
        }
    }
}
