/*
 * Writes the thermostats' data field by field into the answer records; the order of the Put calls
 * is the wire format, so a field moved or dropped shifts all that follow. Small helpers derive
 * tables from the kind of thermostat (set-point types, history items, masks), and the Put
 * functions walk those tables. PutConfig describes the layout that PutStatus and the history
 * answers later fill, so both sides must be changed together. Apart from PutSchedules, which may
 * create a first week map, the functions only read the thermostats.
 */
#include "varkel/panels/climaterecords.h"

#include <algorithm>
#include <cmath>

#include "common/qmmsg.h"
#include "varkel/climate/hvacmodes.h"
#include "varkel/climate/hvacschedulerecord.h"
#include "varkel/climate/hvacserver.h"
#include "varkel/climate/hvacsystem_coolheat.h"
#include "varkel/climate/hvacsystem_humidstat.h"
#include "varkel/climate/hvacsystem_singlesp.h"
#include "varkel/runtime/historychannels.h"
#include "varkel/system/system.h"

namespace climaterecords {

namespace {

constexpr std::int32_t kNoItem = 0x7fff;
// Page features: temperature view, schedules, history; the humidity view of a humidity thermostat.
constexpr std::int32_t kPageFeatures = 0x01 | 0x04 | 0x08;
constexpr std::int32_t kHumidityView = 0x02;
// The second value and the humidity set points are whole percentages.
constexpr std::int32_t kSecondValuePercent = 0x02;
// Schedule entry fields: type-1 set point, type-2 set point, fan.
constexpr int kFieldType1 = 1, kFieldType2 = 2, kFieldFan = 3;
// Theme colours as the whole-house table colours heat and cool; the plain text colour.
constexpr int kColourHeat = 5, kColourCool = 6, kColourText = 3;
// History item kinds: the measured value, set points, states.
constexpr int kHistoryMeasured = 1, kHistorySetpoint = 3, kHistoryState = 4;

// One row of the configuration's set-point table. The message is the record id with which a panel
// sets this type, and the limits are in the unit of that record: hundredths of a degree for
// temperatures, whole percent for humidity.
struct SetpointType {
    const char* name;
    int id;
    std::int16_t message;
    int colour;
    int reserved;
    int minimum;
    int maximum;
};

// One history series. The channel stays inside the controller: PutConfig sends name, kind and
// colour, and HistoryChannels hands out the channel.
struct HistoryItem {
    const char* name;
    int kind;
    int colour;
    int channel;  // in the house's history
};

bool HasFanRelay(const CHVACSystem& thermostat) { return thermostat.Kind() == 2; }
bool HasFan(const CHVACSystem& thermostat) { return thermostat.VentUnitID() != CHVACSystem::kNoUnit; }

const CHVACSystem_HumidStat* HumidStat(const CHVACSystem& thermostat) { return dynamic_cast<const CHVACSystem_HumidStat*>(&thermostat); }

// Type ids are single bits (1, 2, 4, 8), so that masks can combine them. Kind 2 has one set point,
// which takes id 1 and the message that is cool's elsewhere.
std::vector<SetpointType> SetpointTypes(const CHVACSystem& thermostat) {
    const int low = CHVACServer::MinimumSetpoint(), high = CHVACServer::MaximumSetpoint();
    if (thermostat.Kind() == 2) return {{"Setpoint", 1, kMsgSetType1, kColourText, 0, low, high}};
    std::vector<SetpointType> types{{"Cool", 1, kMsgSetType1, kColourCool, 0, low, high}, {"Heat", 2, kMsgSetType2, kColourHeat, 0, low, high}};
    if (HumidStat(thermostat)) {
        types.push_back({"De-Humdify", 4, kMsgSetType4, kColourText, kColourText, 0, 100});
        types.push_back({"Humidify", 8, kMsgSetType8, kColourText, kColourText, 0, 100});
    }
    return types;
}

// Value items must stay ahead of the state items: HistoryChannels splits them into two lists, and
// the samples are sent values first, so only this order keeps them in step with the items
// PutConfig announced.
std::vector<HistoryItem> HistoryItems(const CHVACSystem& thermostat) {
    using namespace historychannels;
    std::vector<HistoryItem> items{{"Temperature", kHistoryMeasured, kColourText, kRoomTemp}};
    if (thermostat.Kind() == 2) {
        items.push_back({"Setpoint", kHistorySetpoint, kColourText, kSetpoint});
    } else {
        items.push_back({"Heat Setpoint", kHistorySetpoint, kColourHeat, kHeatSetpoint});
        items.push_back({"Cool Setpoint", kHistorySetpoint, kColourCool, kCoolSetpoint});
    }
    items.push_back({"Heating", kHistoryState, kColourHeat, kHeatRelay});
    items.push_back({"Cooling", kHistoryState, kColourCool, kCoolRelay});
    if (HasFanRelay(thermostat)) items.push_back({"Fan", kHistoryState, kColourText, kFanRelay});
    return items;
}

// Both bytes hold set-point type ids: the low byte those shown in the mode, the high byte those
// that can be changed. 0x0202 is type 2 (heat) shown and changeable, 0x0303 is both types, and
// 0x0001 shows type 1 without letting it be changed. Modes not listed give 0, no set point.
int SetpointMask(int mode) {
    switch (mode) {
        case 1:
        case 2: return 0x0202;
        case 3:
        case 7:
        case 8:
        case 9: return 0x0101;
        case 4: return 0x0303;
        case 10: return 0x0001;  // shown, fixed
        default: return 0;
    }
}

// 21.5 degrees becomes 2150; an invalid temperature becomes kNoValue, which lies far outside real
// readings.
std::int32_t Hundredths(const CTemp& temp) { return temp.IsValid() ? temp.T(CHVACServer::Scale(), 2) : kNoValue; }

// Whole degrees in one signed byte: 140 is held at 127, and -5 travels as 0xFB. An invalid
// temperature is sent as 0, so in a status row it looks the same as a real 0.
std::uint8_t Degrees(const CTemp& temp) {
    const int degrees = temp.IsValid() ? std::clamp(temp.T(CHVACServer::Scale(), 0), -128, 127) : 0;
    return static_cast<std::uint8_t>(static_cast<std::int8_t>(degrees));
}

// Type 1 is cool or the single set point. On a single set-point thermostat any other type yields a
// default CTemp; on the others every type but 1 means heat.
CTemp SetpointOf(const CHVACSystem& thermostat, int type) {
    if (const auto* single = dynamic_cast<const CHVACSystem_SingleSP*>(&thermostat)) return type == 1 ? single->SetpointValue() : CTemp();
    const CHVACState state = thermostat.GetState();
    return type == 1 ? state.coolSetpoint : state.heatSetpoint;
}

// The third field is written even without masks, as 0, so mode and fan lists share one item
// layout.
void PutModes(CQMMSG& record, const std::vector<CHVACModeName>& modes, bool withMasks) {
    record.PutInt(static_cast<std::int32_t>(modes.size()));
    for (const CHVACModeName& mode : modes) {
        record.PutString(CQMString(mode.name));
        record.PutInt(mode.id);
        record.PutInt(withMasks ? SetpointMask(mode.id) : 0);
    }
}

}  // namespace

std::vector<CHVACSystem*> Thermostats() {
    std::vector<CHVACSystem*> thermostats;
    if (CSystem* system = CSystem::Instance())
        for (CSystemComponent* component : system->Components())
            if (auto* thermostat = dynamic_cast<CHVACSystem*>(component)) thermostats.push_back(thermostat);
    return thermostats;
}

// Null when there is no system, when the id is unknown to it, or when the id belongs to a
// component that is not a thermostat; callers must check.
CHVACSystem* ThermostatByID(std::int32_t id) {
    CSystem* system = CSystem::Instance();
    return system ? dynamic_cast<CHVACSystem*>(system->ComponentByID(id)) : nullptr;
}

void PutTabList(CQMMSG& record, const std::vector<CHVACSystem*>& thermostats) {
    // Four leading values, the last being the number of rows that follow.
    for (std::int32_t value : {0, 0, kNoItem, static_cast<std::int32_t>(thermostats.size())}) record.PutInt(value);
    for (const CHVACSystem* thermostat : thermostats) {
        record.PutInt(thermostat->ID());
        record.PutString(thermostat->Name());
        record.PutInt(0);
        record.PutInt(0);
    }
}

void PutStatusList(CQMMSG& record, const std::vector<CHVACSystem*>& thermostats) {
    record.PutInt(static_cast<std::int32_t>(thermostats.size()));
    for (const CHVACSystem* thermostat : thermostats) {
        record.PutString(thermostat->Name());
        record.PutInt(thermostat->ID());
    }
}

void PutConfig(CQMMSG& record, CHVACSystem& thermostat) {
    const bool single = thermostat.Kind() == 2;
    const bool humid = HumidStat(thermostat) != nullptr;
    const std::int32_t fanField = HasFan(thermostat) ? kFieldFan : 0;
    // One field number per byte, lowest byte first. A heat and cool thermostat with a fan gives 2
    // | 1 << 8 | 3 << 16 = 0x030102, heat then cool then fan; a single set point with a fan gives
    // 0x0301. Without a fan its byte is 0.
    const std::int32_t layout = single ? kFieldType1 | fanField << 8 : kFieldType2 | kFieldType1 << 8 | fanField << 16;
    for (std::int32_t value : {CHVACServer::TemperatureFormat(), 0, kPageFeatures | (humid ? kHumidityView : 0), layout,
                               humid ? kSecondValuePercent : 0})
        record.PutInt(value);
    record.PutString(CQMString("Temperature"));
    // The second value's name is sent empty rather than left out, since the reader expects both
    // strings.
    record.PutString(CQMString(humid ? "Humidity" : ""));

    const std::vector<SetpointType> types = SetpointTypes(thermostat);
    record.PutInt(static_cast<std::int32_t>(types.size()));
    for (const SetpointType& type : types) {
        record.PutString(CQMString(type.name));
        for (std::int32_t value : {type.id, static_cast<int>(type.message), type.colour, type.colour, type.reserved, type.minimum, type.maximum})
            record.PutInt(value);
    }
    PutModes(record, OfferedHVACModes(thermostat), true);
    PutModes(record, OfferedFanModes(thermostat), false);

    const std::vector<HistoryItem> items = HistoryItems(thermostat);
    // The items are preceded by the record id under which the history is asked for.
    record.PutInt(kMsgHistory);
    record.PutInt(static_cast<std::int32_t>(items.size()));
    for (const HistoryItem& item : items) {
        record.PutString(CQMString(item.name));
        for (std::int32_t value : {item.kind, 0, item.colour}) record.PutInt(value);
    }
    PutSchedules(record, thermostat);
    record.PutInt(static_cast<std::int32_t>(types.size()));
    for (const SetpointType& type : types) {
        record.PutInt(type.id);
        record.PutByte(1);
    }
    // The step is in tenths of a degree: 5 is half a degree, 10 a whole one. A single set-point
    // thermostat brings its own increment, so 0.5 becomes 5; rounding keeps a product just below a
    // whole number from losing a tenth.
    int step = CHVACServer::Celsius() ? 5 : 10;
    if (const auto* singleSP = dynamic_cast<const CHVACSystem_SingleSP*>(&thermostat))
        step = static_cast<int>(std::lround(singleSP->SetpointIncrement() * 10));
    record.PutInt(step);
}

void PutStatus(CQMMSG& record, const CHVACSystem& thermostat) {
    const CHVACState state = thermostat.GetState();
    const bool lost = state.hvacState == CHVACSystem::kLost;
    const bool single = thermostat.Kind() == 2;
    // The bits match the set-point type ids, cool 1 and heat 2, so both relays on give 3. A single
    // set point has only type 1, which either relay marks.
    std::int32_t active = 0;
    if (single) active = state.coolRelayOn || state.heatRelayOn ? 1 : 0;
    else active = (state.coolRelayOn ? 1 : 0) | (state.heatRelayOn ? 2 : 0);
    // Being lost outranks the relays, whose last known state may still say on; heating outranks
    // cooling when both are on.
    const char* text = lost ? "OffLine" : state.heatRelayOn ? "Heating" : state.coolRelayOn ? "Cooling" : "Idle";
    // The humidity (0 when none was reported) and the dehumidify and humidify set points.
    std::int32_t humidity = kNoValue, dehumidify = kNoValue, humidify = kNoValue;
    if (const CHVACSystem_HumidStat* humid = HumidStat(thermostat)) {
        // A reading of 0 leaves kNoValue in place instead of showing 0 %.
        if (humid->Humidity() > 0) humidity = humid->Humidity();
        dehumidify = humid->DehumidSP();
        humidify = humid->HumidSP();
    }
    // Heat (type 2) goes before cool (type 1), the order of the configured layout.
    for (std::int32_t value : {thermostat.ID(), state.hvacState, HasFan(thermostat) ? state.fanState : 0, state.programState,
                               Hundredths(state.roomTemp), Hundredths(SetpointOf(thermostat, 2)), Hundredths(SetpointOf(thermostat, 1)),
                               active, humidity, dehumidify, humidify, state.SecondsRemainingTempHold()})
        record.PutInt(value);
    record.PutString(CQMString(text));
}

void PutStatusRows(CQMMSG& record, const std::vector<CHVACSystem*>& thermostats) {
    record.PutInt(static_cast<std::int32_t>(thermostats.size()));
    for (const CHVACSystem* thermostat : thermostats) {
        const CHVACState state = thermostat->GetState();
        const bool single = thermostat->Kind() == 2;
        // The low four bits carry the mode and the next two the relays: mode 1 with the heat relay
        // on is 0x21.
        const int mode = (state.hvacState & 0x0F) | (state.coolRelayOn ? 0x10 : 0) | (state.heatRelayOn ? 0x20 : 0);
        // Eight bytes, then one int, per row. A single set point fills both the heat and the cool
        // column, so neither is left without a value.
        for (std::uint8_t byte : {Degrees(state.roomTemp), Degrees(SetpointOf(*thermostat, single ? 1 : 2)), Degrees(SetpointOf(*thermostat, 1)),
                                  static_cast<std::uint8_t>(mode), static_cast<std::uint8_t>(state.fanRelayOn ? 1 : 0),
                                  static_cast<std::uint8_t>(state.programState), std::uint8_t{0}, std::uint8_t{0}})
            record.PutByte(byte);
        record.PutInt(0);
    }
}

// Built from the same items as the configuration, so the two cannot disagree on which series
// exist.
HistorySeries HistoryChannels(const CHVACSystem& thermostat) {
    HistorySeries series;
    for (const HistoryItem& item : HistoryItems(thermostat)) (item.kind == kHistoryState ? series.states : series.values).push_back(item.channel);
    return series;
}

void PutSchedules(CQMMSG& record, CHVACSystem& thermostat) {
    // The lock is held until the record is written, because maps holds bare pointers into the
    // thermostat and a save replaces those week maps under the same lock.
    std::lock_guard<std::recursive_mutex> lock(thermostat.ScheduleLock());
    // A thermostat without week maps gets one here, so the panel always has a program to edit.
    if (thermostat.NWeekMaps() == 0) thermostat.SetNWeekMaps(1);
    std::vector<const CWeekMap*> maps;
    for (int i = 0; i < thermostat.NWeekMaps(); ++i) maps.push_back(thermostat.WeekMapByModeIndex(i));
    schedulerecord::PutWeekMaps(record, maps, CHVACServer::Scale());
}

}  // namespace climaterecords
