#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "common/qmmsg.h"

// The controller's thermostat records as it sends them to a panel, written item by item.
namespace thermostatrecords {

// A panel text as the bytes the tests compare it with.
inline std::string Text(const CQMString& text) {
    CQMString copy(text);
    copy.ConvertTochar();
    return static_cast<const char*>(copy);
}

struct SetPoint {
    std::string name;
    std::int32_t type = 1;
    std::int32_t setMessage = 2064;
    std::int32_t controlColour = 4;
    std::int32_t tileColour = 5;
    std::int32_t reserved = 0;
    std::int32_t minimum = 4000;
    std::int32_t maximum = 9000;
};

struct Mode {
    std::string name;
    std::int32_t id = 0;
    std::int32_t mask = 0;
};

struct HistoryItem {
    std::string name;
    std::int32_t kind = 1;
    std::int32_t reserved = 0;
    std::int32_t colour = 0;
};

struct Entry {
    std::int32_t time = 0;
    std::int32_t value1 = 0;
    std::int32_t value2 = 0;
    std::uint8_t fan = 0;
};

struct Day {
    std::int32_t mask = 0;
    std::vector<Entry> entries;
};

struct Schedule {
    std::int32_t id = 0;
    std::int32_t entriesPerDay = 0;  // as the record announces it
    std::vector<Day> days;
};

struct Config {
    std::int32_t displayCode = 2;
    std::int32_t reserved = 77;
    std::int32_t pageFeatures = 0xF;
    std::int32_t fieldLayout = 0x05030201;  // time, fan, type 2, type 1 from the top byte down
    std::int32_t percentFlags = 0;
    std::string firstLabel = "Inside";
    std::string secondLabel = "Humidity";
    std::vector<SetPoint> setPoints;
    std::vector<Mode> modes;
    std::vector<Mode> fans;
    std::int32_t historyMessage = 2090;
    std::vector<HistoryItem> history;
    std::vector<Schedule> schedules;
    std::vector<std::pair<std::int32_t, std::uint8_t>> pulses;
    std::int32_t step = 5;
    // Counts written in place of the lists' sizes, when set (an oversized list, say).
    std::int32_t setPointCount = -1;
    std::int32_t pulseCount = -1;
};

struct Status {
    std::int32_t id = 5;
    std::int32_t mode = 1;
    std::int32_t fan = 11;
    std::int32_t hold = 0;
    std::int32_t first = 7260;
    std::int32_t type2 = 6800;
    std::int32_t type1 = 7600;
    std::int32_t active = 1;
    std::int32_t second = 4500;
    std::int32_t type4 = 4000;
    std::int32_t type8 = 6000;
    std::int32_t holdTime = 0;
    std::string text = "Idle";
};

inline void PutText(CQMMSG& record, const std::string& text) { record.PutString(CQMString(text.c_str())); }

inline void PutInts(CQMMSG& record, std::initializer_list<std::int32_t> values) {
    for (std::int32_t v : values) record.PutInt(v);
}

inline void PutModes(CQMMSG& record, const std::vector<Mode>& modes) {
    record.PutInt(static_cast<std::int32_t>(modes.size()));
    for (const Mode& m : modes) {
        PutText(record, m.name);
        PutInts(record, {m.id, m.mask});
    }
}

inline void PutDay(CQMMSG& record, const Day& day) {
    record.PutInt(day.mask);
    for (const Entry& e : day.entries) {
        PutInts(record, {e.time, e.value1, e.value2});
        record.PutBYTE(e.fan);
        record.PutBYTE(0xEE);  // ignored by the reader
    }
}

inline void PutSchedules(CQMMSG& record, const std::vector<Schedule>& schedules) {
    record.PutInt(static_cast<std::int32_t>(schedules.size()));
    for (const Schedule& s : schedules) {
        PutInts(record, {s.id, s.entriesPerDay, static_cast<std::int32_t>(s.days.size())});
        for (const Day& d : s.days) PutDay(record, d);
    }
}

inline void PutConfig(CQMMSG& record, const Config& c) {
    PutInts(record, {c.displayCode, c.reserved, c.pageFeatures, c.fieldLayout, c.percentFlags});
    PutText(record, c.firstLabel);
    PutText(record, c.secondLabel);
    record.PutInt(c.setPointCount >= 0 ? c.setPointCount : static_cast<std::int32_t>(c.setPoints.size()));
    for (const SetPoint& s : c.setPoints) {
        PutText(record, s.name);
        PutInts(record, {s.type, s.setMessage, s.controlColour, s.tileColour, s.reserved, s.minimum, s.maximum});
    }
    PutModes(record, c.modes);
    PutModes(record, c.fans);
    PutInts(record, {c.historyMessage, static_cast<std::int32_t>(c.history.size())});
    for (const HistoryItem& h : c.history) {
        PutText(record, h.name);
        PutInts(record, {h.kind, h.reserved, h.colour});
    }
    PutSchedules(record, c.schedules);
    record.PutInt(c.pulseCount >= 0 ? c.pulseCount : static_cast<std::int32_t>(c.pulses.size()));
    for (const auto& [type, pulse] : c.pulses) {
        record.PutInt(type);
        record.PutBYTE(pulse);
    }
    record.PutInt(c.step);
}

inline void PutStatus(CQMMSG& record, const Status& s) {
    PutInts(record, {s.id, s.mode, s.fan, s.hold, s.first, s.type2, s.type1, s.active, s.second, s.type4, s.type8,
                     s.holdTime});
    PutText(record, s.text);
}

// One entry of the controller's thermostat list; a group header (flags 0x400000) names its group
// and the count of the members that follow it.
struct ListItem {
    std::int32_t id = 0;
    std::string name;
    std::int32_t flags = 0;
    std::string groupName = {};
    std::int32_t groupCount = 0;
};

// The list of count top-level entries: a group's members follow its header and are counted there.
inline void PutThermostatList(CQMMSG& record, const std::vector<ListItem>& items, std::int32_t count) {
    PutInts(record, {0, 0x2, 0x7fff, count});
    for (const ListItem& item : items) {
        record.PutInt(item.id);
        PutText(record, item.name);
        PutInts(record, {item.flags, 0});
        if (item.flags != 0x400000) continue;
        PutText(record, item.groupName);
        record.PutInt(item.groupCount);
    }
}

// A thermostat as a house might have it: cool and heat set points, three modes, two fans, one
// schedule of weekdays and weekend with two entries a day.
inline Config HallConfig() {
    Config c;
    c.setPoints = {{"Cool", 1, 2064, 4, 5, 9, 6000, 9000}, {"Heat", 2, 2066, 6, 7, 0, 4000, 8500},
                   {"Humidify", 4, 0x7fff, 8, 9, 0, 2000, 6000}};
    c.modes = {{"Heat", 1, 0x202}, {"Cool", 2, 0x101}, {"Auto", 3, 0x303}};
    c.fans = {{"Auto", 11, 0}, {"On", 12, 0}};
    c.history = {{"Inside", 1, 0, 3}, {"Running", 4, 0, 0x01FF0000}};
    c.schedules = {{31, 2, {{0x3E, {{420, 7800, 6800, 11}, {1320, 8200, 6200, 12}}},
                            {0x41, {{480, 7700, 6900, 11}, {1380, 8100, 6300, 11}}}}}};
    c.pulses = {{1, 1}, {2, 0}, {4, 1}};
    return c;
}

}  // namespace thermostatrecords
