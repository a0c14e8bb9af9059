#pragma once
#include <array>
#include <memory>
#include <vector>

#include "varkel/climate/temp.h"

// The periods of a thermostat's day: each starts at a minute of the day and names the set points
// and the fan mode (kLeaveFan: the fan stays as it is) that hold until the next one starts.
class CHVACSetpoint {
public:
    static constexpr int kLeaveFan = 255;
    static constexpr int kMinutesPerDay = 1440;

    virtual ~CHVACSetpoint() = default;
    virtual std::unique_ptr<CHVACSetpoint> Clone() const { return std::make_unique<CHVACSetpoint>(*this); }
    // Whether the other period differs from this one in anything it holds.
    virtual bool Differs(const CHVACSetpoint& other) const;

    int StartTime() const { return m_nStart; }
    void SetStartTime(int minute) { m_nStart = FixupStartTime(minute); }
    int FanState() const { return m_nFan; }
    void SetFanState(int fan) { m_nFan = FixupFanState(fan); }
    const CTemp& Setpoint() const { return m_setpoint; }
    void SetSetpoint(const CTemp& temp) { m_setpoint = FixupSetpoint(temp); }

    // The values a period can hold: a minute of the day, a fan byte, the temperature as given.
    static int FixupStartTime(int minute);
    static CTemp FixupSetpoint(const CTemp& temp) { return temp; }
    static int FixupFanState(int fan);

private:
    int m_nStart = 0;
    int m_nFan = kLeaveFan;
    CTemp m_setpoint;
};

class CHVACSetpoint_CoolHeat : public CHVACSetpoint {
public:
    std::unique_ptr<CHVACSetpoint> Clone() const override { return std::make_unique<CHVACSetpoint_CoolHeat>(*this); }
    bool Differs(const CHVACSetpoint& other) const override;

    const CTemp& HeatSetpoint() const { return m_heat; }
    void SetHeatSetpoint(const CTemp& temp) { m_heat = FixupSetpoint(temp); }
    const CTemp& CoolSetpoint() const { return m_cool; }
    void SetCoolSetpoint(const CTemp& temp) { m_cool = FixupSetpoint(temp); }

private:
    CTemp m_heat;
    CTemp m_cool;
};

// One day's program: its periods in the order of their start.
class CHVACProgram {
public:
    CHVACProgram() = default;
    CHVACProgram(const CHVACProgram& other);
    virtual ~CHVACProgram() = default;
    virtual std::unique_ptr<CHVACProgram> Clone() const { return std::make_unique<CHVACProgram>(*this); }
    virtual std::unique_ptr<CHVACSetpoint> NewSetpoint() const { return std::make_unique<CHVACSetpoint>(); }

    int NSetpoints() const { return static_cast<int>(m_setpoints.size()); }
    CHVACSetpoint* Setpoint(int i) const;
    // Keeps n periods: new ones are the program's default kind.
    void SetNSetpoints(int n);
    // The period in force at a minute of the day: the last whose start has passed; -1 before the first.
    int PeriodAt(int minute) const;

private:
    std::vector<std::unique_ptr<CHVACSetpoint>> m_setpoints;
};

class CHVACProgram_CoolHeat : public CHVACProgram {
public:
    std::unique_ptr<CHVACProgram> Clone() const override { return std::make_unique<CHVACProgram_CoolHeat>(*this); }
    std::unique_ptr<CHVACSetpoint> NewSetpoint() const override { return std::make_unique<CHVACSetpoint_CoolHeat>(); }
};

// A week as groups of days that share a program, for the house modes of its mode mask. Days
// count from Monday (0).
class CWeekMap {
public:
    static constexpr int kDays = 7;
    static constexpr int kMaxPeriods = 8;

    explicit CWeekMap(bool coolHeat) : m_bCoolHeat(coolHeat) {}
    CWeekMap(const CWeekMap& other);
    virtual ~CWeekMap() = default;

    bool CoolHeat() const { return m_bCoolHeat; }
    int m_nModeMask = 1;
    int m_nPeriodsPerDay = 4;

    int NGroups() const { return static_cast<int>(m_groups.size()); }
    CHVACProgram* Group(int i) const;
    void SetNGroups(int n);
    int GroupOfDay(int day) const { return day >= 0 && day < kDays ? m_dayGroups[day] : 0; }
    void SetGroupWithDay(int day, int group);
    // Gives every group the periods per day and every day a group that exists.
    virtual void Update();

private:
    bool m_bCoolHeat;
    std::vector<std::unique_ptr<CHVACProgram>> m_groups;
    std::array<int, kDays> m_dayGroups{};
};

class CHVACSchedule : public CWeekMap {
public:
    using CWeekMap::CWeekMap;
    CHVACProgram* ProgramByDay(int day) const { return Group(GroupOfDay(day)); }
};

// The program a thermostat without a schedule offers a person to edit: every day in one group,
// periods at 6:00, 8:00, 18:00 and 22:00 with heat 68 °F and cool 78 °F (20 and 26 °C), or a
// single set point of 70 °F (21 °C), leaving the fan as it is.
void FillStartingProgram(CWeekMap& map, bool celsius);

// The week maps of a thermostat, one per house mode; new ones hold the starting program.
class CScheduleOwner {
public:
    CScheduleOwner() = default;
    CScheduleOwner(const CScheduleOwner&) = delete;
    CScheduleOwner& operator=(const CScheduleOwner&) = delete;
    virtual ~CScheduleOwner() = default;

    int NWeekMaps() const { return static_cast<int>(m_weekMaps.size()); }
    void SetNWeekMaps(int n);
    CWeekMap* WeekMapByModeIndex(int i) const;
    // Puts a week map in place of the one at i (which must exist).
    void ReplaceWeekMap(int i, std::unique_ptr<CWeekMap> map);

protected:
    // Whether new week maps hold heat and cool set points.
    virtual bool SchedulesCoolHeat() const = 0;

private:
    std::vector<std::unique_ptr<CWeekMap>> m_weekMaps;
};
