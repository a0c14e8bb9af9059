#pragma once
// Controller records of the lighting tab, built as the controller writes them.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "common/qmmsg.h"
#include "tests/support/wirerecord.h"

namespace lightingtest {

struct Area {
    Area(std::int32_t id, std::string name, std::int32_t flags, std::int32_t share = 100)
        : id(id), name(std::move(name)), flags(flags), share(share) {}

    std::int32_t id;
    std::string name;
    std::int32_t flags;
    std::int32_t share;
    std::vector<Area> subAreas;  // a group's
    std::string icon;            // a group's
};

inline Area Group(std::int32_t id, std::string name, std::string icon, std::vector<Area> subAreas) {
    Area group(id, std::move(name), 0x400000);
    group.icon = std::move(icon);
    group.subAreas = std::move(subAreas);
    return group;
}

inline void PutArea(CQMMSG& record, const Area& area) {
    record.PutInt(area.id);
    record.PutString(CQMString(area.name.c_str()));
    record.PutInt(area.flags);
    record.PutInt(area.share);
    if (area.flags != 0x400000) return;
    record.PutString(CQMString(area.icon.c_str()));
    record.PutInt(static_cast<int>(area.subAreas.size()));
    for (const Area& sub : area.subAreas) PutArea(record, sub);
}

inline CQMMSG AreaList(std::int16_t sender, int options, int selected, const std::vector<Area>& areas) {
    CQMMSG reply(sender, 3011);
    reply.PutInt(options);
    reply.PutInt(selected);
    reply.PutInt(static_cast<int>(areas.size()));
    for (const Area& area : areas) PutArea(reply, area);
    return reply;
}

// One button of an area's keypad as the controller lays it out.
struct KeypadButton {
    std::string caption;
    int kind;  // 5 or 6: press and release apart
    int x, y, w, h;
    int radius = 0;
};

// The keypad of an area (3019), with the header's bounds as given.
inline CQMMSG KeypadLayout(std::int16_t sender, const std::vector<KeypadButton>& buttons,
                           std::vector<int> bounds = {0, 0, 0, 0}) {
    CQMMSG reply(sender, 3019);
    for (int bound : bounds) reply.PutInt(bound);
    reply.PutInt(static_cast<int>(buttons.size()));
    for (const KeypadButton& b : buttons) {
        reply.PutInt(0);
        reply.PutString(CQMString(b.caption.c_str()));
        for (int value : {b.kind, b.x, b.y, b.w, b.h, b.radius}) reply.PutInt(value);
        reply.PutColor(RGB(1, 2, 3));
        reply.PutColor(RGB(4, 5, 6));
    }
    return reply;
}

// A reply of a count and that many entries, each written by put; count < 0 gives the true count.
template <class Entry, class Put>
CQMMSG Counted(std::int16_t id, const std::vector<Entry>& entries, Put put, int count = -1) {
    CQMMSG reply(0, id);
    reply.PutInt(count < 0 ? static_cast<int>(entries.size()) : count);
    for (const Entry& entry : entries) put(reply, entry);
    return reply;
}

struct Event {
    std::string name;
    int kind;
    int minutes;
};

// A schedule's events (3215).
inline CQMMSG Events(const std::vector<Event>& events, int count = -1) {
    return Counted(3215, events, [](CQMMSG& r, const Event& e) {
        r.PutString(CQMString(e.name.c_str()));
        r.PutInt(e.kind);
        r.PutInt(e.minutes);
    }, count);
}

// An event's commands (3223): command and device texts.
inline CQMMSG Commands(const std::vector<std::pair<std::string, std::string>>& commands, int count = -1) {
    return Counted(3223, commands, [](CQMMSG& r, const std::pair<std::string, std::string>& c) {
        r.PutString(CQMString(c.first.c_str()));
        r.PutString(CQMString(c.second.c_str()));
    }, count);
}

// A list of named ids (3229, 3231, 3233, 3235).
inline CQMMSG Named(std::int16_t id, const std::vector<std::pair<int, std::string>>& entries, int count = -1) {
    return Counted(id, entries, [](CQMMSG& r, const std::pair<int, std::string>& e) {
        r.PutInt(e.first);
        r.PutString(CQMString(e.second.c_str()));
    }, count);
}

struct SceneDevice {
    int id;
    std::string name;
    int value;
    int flags;
};

// The switches of a scene (3413).
inline CQMMSG SceneDevices(const std::vector<SceneDevice>& devices, int count = -1) {
    return Counted(3413, devices, [](CQMMSG& r, const SceneDevice& d) {
        r.PutInt(d.id);
        r.PutString(CQMString(d.name.c_str()));
        r.PutInt(d.value);
        r.PutInt(d.flags);
    }, count);
}

inline std::vector<std::int32_t> Ints(const qmtest::WireRecord& record) { return qmtest::Int32s(record); }

}  // namespace lightingtest
