#pragma once
// The zone service targets' records reach real zones and sources: a value of a record that names
// a place (a small index) becomes the id of the house's first zone controller's zone or source
// there.
#include <cstdint>
#include <cstring>

#include "common/qmmsg.h"
#include "varkel/audio/audiozone.h"
#include "varkel/audio/audiozonectlr.h"
#include "varkel/system/system.h"

namespace zoneplaces {

inline CAudioZoneCtlr* Controller() { return CSystem::Instance()->AudioZoneCtlr(0); }

inline std::int32_t ZoneAt(std::int32_t place) {
    CAudioZone* zone = Controller() ? Controller()->Zone(place) : nullptr;
    return zone ? zone->ID() : -1;
}

inline std::int32_t SourceAt(std::int32_t place) {
    CAudioSource* source = Controller() ? Controller()->Source(place) : nullptr;
    return source ? source->ID() : -1;
}

// The int at that place of the record (-1: none), when it is below the limit, becomes id(it).
inline void Replace(CQMMSG& record, int at, std::int32_t limit, std::int32_t (*id)(std::int32_t)) {
    std::int32_t place = 0;
    if (at < 0 || record.DataSize() < 4 * (at + 1)) return;
    std::memcpy(&place, record.Data() + 4 * at, 4);
    if (place < 0 || place >= limit) return;
    const std::int32_t value = id(place);
    if (value >= 0) std::memcpy(record.Data() + 4 * at, &value, 4);
}

}  // namespace zoneplaces
