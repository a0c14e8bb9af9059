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

inline std::vector<std::int32_t> Ints(const qmtest::WireRecord& record) { return qmtest::Int32s(record); }

}  // namespace lightingtest
