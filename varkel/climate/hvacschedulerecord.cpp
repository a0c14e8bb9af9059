/*
 * Turns week maps into their record form and back. PutWeekMaps walks map, group and period in
 * order, and ReadWeekMaps expects exactly that order. Reading has two passes: the first parses and
 * checks everything into plain Form structures, the second writes them to the maps. Any change to
 * the layout has to be made in PutPeriod and in the reading loop together.
 */
#include "varkel/climate/hvacschedulerecord.h"

#include "common/qmmsg.h"
#include "varkel/climate/hvacschedule.h"

namespace schedulerecord {

namespace {

constexpr int kAllWeekdays = 0x7F;

// Core days count from Monday, the panels' weekdays from Sunday.
int WeekdayBit(int day) { return 1 << ((day + 1) % CWeekMap::kDays); }

struct Period {
    std::int32_t start = 0, value1 = 0, value2 = 0;
    std::uint8_t fan = 0;
};
struct Group {
    std::int32_t mask = 0;
    std::vector<Period> periods;
};
// One parsed week map, held apart from the real one until the whole record has passed its checks.
struct Form {
    std::int32_t periodsPerDay = 0;
    std::vector<Group> groups;
};

bool Fail(std::string* error, const std::string& why) {
    if (error) *error = why;
    return false;
}

void PutPeriod(CQMMSG& record, const CHVACSetpoint& period, int scale) {
    record.PutInt(period.StartTime());
    if (const auto* coolHeat = dynamic_cast<const CHVACSetpoint_CoolHeat*>(&period)) {
        // Cool goes before heat, and SetPeriod takes value1 and value2 in the same order; swapping
        // them on one side would exchange the set points. 78 °F is written as 7800.
        record.PutInt(coolHeat->CoolSetpoint().T(scale, 2));
        record.PutInt(coolHeat->HeatSetpoint().T(scale, 2));
    } else {
        record.PutInt(period.Setpoint().T(scale, 2));
        record.PutInt(0);
    }
    record.PutByte(static_cast<std::uint8_t>(period.FanState()));
    record.PutByte(0);
}

void SetPeriod(CHVACSetpoint& target, const Period& period, int scale) {
    target.SetStartTime(period.start);
    target.SetFanState(period.fan);
    if (auto* coolHeat = dynamic_cast<CHVACSetpoint_CoolHeat*>(&target)) {
        coolHeat->SetCoolSetpoint(CTemp(scale, period.value1, 2));
        coolHeat->SetHeatSetpoint(CTemp(scale, period.value2, 2));
    } else {
        target.SetSetpoint(CTemp(scale, period.value1, 2));
    }
}

}  // namespace

void PutWeekMaps(CQMMSG& record, const std::vector<const CWeekMap*>& maps, int scale) {
    record.PutInt(static_cast<std::int32_t>(maps.size()));
    for (const CWeekMap* map : maps) {
        record.PutInt(map->m_nModeMask);
        record.PutInt(map->m_nPeriodsPerDay);
        record.PutInt(map->NGroups());
        for (int g = 0; g < map->NGroups(); ++g) {
            int mask = 0;
            // Collects the group's days as panel weekdays. Monday to Friday are core days 0 to 4,
            // which become bits 1 to 5, a mask of 0x3E; Saturday and Sunday give 0x41.
            for (int day = 0; day < CWeekMap::kDays; ++day)
                if (map->GroupOfDay(day) == g) mask |= WeekdayBit(day);
            record.PutInt(mask);
            const CHVACProgram* program = map->Group(g);
            // The period count was already written for the map, so Update must have run since
            // m_nPeriodsPerDay last changed: a period the program lacks is left out, and a reader
            // would take the following bytes for it.
            for (int p = 0; p < map->m_nPeriodsPerDay; ++p)
                if (const CHVACSetpoint* period = program->Setpoint(p)) PutPeriod(record, *period, scale);
        }
    }
}

bool ReadWeekMaps(CQMMSG& record, int scale, int minimum, int maximum, bool adopt, std::vector<std::unique_ptr<CWeekMap>>& maps,
                  std::string* error) {
    std::int32_t count = 0;
    if (!record.GetInt(&count)) return Fail(error, "no schedule count");
    // This bound lets both passes index maps by m without a further check.
    if (count < 0 || count > static_cast<int>(maps.size())) return Fail(error, "more schedules than week maps");
    std::vector<Form> forms(static_cast<std::size_t>(count));
    for (int m = 0; m < count; ++m) {
        Form& form = forms[static_cast<std::size_t>(m)];
        const CWeekMap& map = *maps[static_cast<std::size_t>(m)];
        std::int32_t id = 0, nGroups = 0;
        // The stored mode mask is read only to get past it; the map keeps the mask it has.
        if (!record.GetInt(&id) || !record.GetInt(&form.periodsPerDay) || !record.GetInt(&nGroups)) return Fail(error, "schedule cut short");
        const bool periodsFit = adopt ? form.periodsPerDay >= 1 && form.periodsPerDay <= CWeekMap::kMaxPeriods
                                      : form.periodsPerDay == map.m_nPeriodsPerDay;
        if (!periodsFit) return Fail(error, "periods per day differ from the week map's");
        // Checked before the resize, so a damaged count cannot ask for a huge or negative number
        // of groups.
        if (nGroups < 1 || nGroups > CWeekMap::kDays) return Fail(error, "day count outside 1-7");
        form.groups.resize(static_cast<std::size_t>(nGroups));
        for (Group& group : form.groups) {
            if (!record.GetInt(&group.mask)) return Fail(error, "day cut short");
            if (group.mask < 0 || group.mask > kAllWeekdays) return Fail(error, "day mask beyond the week");
            group.periods.resize(static_cast<std::size_t>(form.periodsPerDay));
            for (Period& period : group.periods) {
                std::uint8_t ignored = 0;
                if (!record.GetInt(&period.start) || !record.GetInt(&period.value1) || !record.GetInt(&period.value2) ||
                    !record.GetBYTE(&period.fan) || !record.GetBYTE(&ignored))
                    return Fail(error, "period cut short");
                if (period.start < 0 || period.start > CHVACSetpoint::kMinutesPerDay) return Fail(error, "time outside the day");
                const bool coolHeat = map.CoolHeat();
                const auto within = [&](std::int32_t value) { return value >= minimum && value <= maximum; };
                // The second value is checked only for heat-and-cool maps. A single set point is
                // written with 0 there, which would fall below a minimum such as 4000.
                if (!within(period.value1) || (coolHeat && !within(period.value2))) return Fail(error, "set point beyond its limits");
            }
        }
    }
    for (int m = 0; m < count; ++m) {
        const Form& form = forms[static_cast<std::size_t>(m)];
        CWeekMap& map = *maps[static_cast<std::size_t>(m)];
        map.m_nPeriodsPerDay = form.periodsPerDay;
        // The periods per day have to be set first: SetNGroups runs Update, which sizes each
        // program from them, and the loop below uses Setpoint(p) without a null check.
        map.SetNGroups(static_cast<int>(form.groups.size()));
        for (int g = 0; g < map.NGroups(); ++g) {
            const Group& group = form.groups[static_cast<std::size_t>(g)];
            for (int p = 0; p < form.periodsPerDay; ++p) SetPeriod(*map.Group(g)->Setpoint(p), group.periods[static_cast<std::size_t>(p)], scale);
            // If two groups name the same weekday, the later group gets it. A weekday that none
            // names stays where it was, or is in group 0 if SetNGroups removed its group.
            for (int day = 0; day < CWeekMap::kDays; ++day)
                if (group.mask & WeekdayBit(day)) map.SetGroupWithDay(day, g);
        }
    }
    return true;
}

}  // namespace schedulerecord
