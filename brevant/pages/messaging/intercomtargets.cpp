/*
 * Turns a controller record into a list of stations, keeping the ones already read when a later
 * entry fails.
 */
#include "brevant/pages/messaging/intercomtargets.h"

#include "common/qmmsg.h"

namespace {
constexpr int kSmallestEntry = 8;  // an id and an empty name's length
}  // namespace

std::vector<CIntercomTarget> ReadIntercomTargets(CQMMSG& record) {
    std::vector<CIntercomTarget> targets;
    std::int32_t count = 0;
    if (!record.GetInt(&count) || count <= 0) return targets;
    // With 40 bytes left, a claimed count of 1000 becomes 40 / 8 = 5, which also bounds the
    // reserve below.
    const int room = (record.DataSize() - record.Position()) / kSmallestEntry;
    if (count > room) count = room;
    targets.reserve(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i) {
        CIntercomTarget target;
        if (!record.GetData(&target.id, sizeof target.id) || !record.GetString(target.name)) break;
        targets.push_back(std::move(target));
    }
    return targets;
}
