#pragma once
#include <array>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "varkel/house/suntimes.h"

class CServiceState;

// A start time of the house's irrigation: kind 0 is an offset from sunrise, 1 from sunset, 2 a
// minute of the day.
struct IrrigationStartTime {
    int id;
    std::string name;
    int kind;
    int minutes;
};

// What the panels set for the house's irrigation as a whole: its start times and the twelve
// monthly percentages that scale every run time, kept in the services' state file. The
// controllers' watering days and the zones' run times live with the controllers.
class CIrrigationSchedule {
public:
    static constexpr int kStartTimes = 4;
    enum EKind { kSunrise = 0, kSunset = 1, kClock = 2 };

    explicit CIrrigationSchedule(CServiceState& state);

    const std::vector<IrrigationStartTime>& StartTimes() const { return m_startTimes; }
    bool HasStartTime(int id) const;
    // False for an unknown id, kind or minutes out of range.
    bool SetStartTime(int id, int kind, int minutes);
    // The minute of the day it comes at (0-1439), with today's sun times; none for a sun time
    // on a day without them.
    static std::optional<int> EffectiveMinute(const IrrigationStartTime& startTime, std::optional<SunTimes> sun);

    // Month 1-12; 0 for any other.
    int Percent(int month) const;
    bool SetPercent(int month, int percent);

    // Whether the watering-day code waters on that date (weekday 0 Monday).
    static bool WateringDay(int code, int year, int month, int day, int weekday);

private:
    void Load();
    void Save();

    CServiceState& m_state;
    std::vector<IrrigationStartTime> m_startTimes;
    std::array<int, 12> m_percent;
};
