#pragma once
#include <cstdint>
#include <vector>

class CHVACSystem;
class CQMMSG;

// The records in which the thermostats reach the panels: the climate tab's list, the whole-house
// table's list and status rows, a thermostat's configuration and its status. Temperatures are
// hundredths of the house's scale, humidities whole percentages; kNoValue stands for a value not reported.
namespace climaterecords {

constexpr std::int32_t kNoValue = 1000000;
constexpr std::int16_t kMsgHistory = 2102;
// The set messages of the set-point types: type 1 (cool, or the single set point), type 2 (heat),
// and a humidity thermostat's type 4 (dehumidify) and type 8 (humidify), in whole percent.
constexpr std::int16_t kMsgSetType1 = 2074;
constexpr std::int16_t kMsgSetType2 = 2076;
constexpr std::int16_t kMsgSetType8 = 2106;
constexpr std::int16_t kMsgSetType4 = 2108;

// The house's thermostats in its order.
std::vector<CHVACSystem*> Thermostats();
CHVACSystem* ThermostatByID(std::int32_t id);

// 2011 in the climate tab's form, and in the status list's.
void PutTabList(CQMMSG& record, const std::vector<CHVACSystem*>& thermostats);
void PutStatusList(CQMMSG& record, const std::vector<CHVACSystem*>& thermostats);
// 2015: display, set-point types, modes, fans, history items, schedules, pulses, step.
void PutConfig(CQMMSG& record, CHVACSystem& thermostat);
// 2063.
void PutStatus(CQMMSG& record, const CHVACSystem& thermostat);
// 2089: one compact row per thermostat.
void PutStatusRows(CQMMSG& record, const std::vector<CHVACSystem*>& thermostats);
// The history series of the configuration by their channels in the house's history, in its
// order: value series (kinds 1 to 3) and state series (kind 4).
struct HistorySeries {
    std::vector<int> values;
    std::vector<int> states;
};
HistorySeries HistoryChannels(const CHVACSystem& thermostat);
// 2079's schedules of the thermostat: those it keeps, or the starting program to edit.
void PutSchedules(CQMMSG& record, CHVACSystem& thermostat);

}  // namespace climaterecords
