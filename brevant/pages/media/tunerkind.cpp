/*
 * Answers questions about a tuner source from its source word; satellite mode falls back on the
 * zone's band where the kind does not settle it.
 */
#include "brevant/pages/media/tunerkind.h"

#include "brevant/pages/media/auddata.h"

bool HasInfoLines(int word) { return tuner::Kind(word) == tuner::kKindText || (word & tuner::kInfoLines); }

bool IsSatelliteMode(const CAudioZoneData* zone) {
    if (!zone) return false;
    switch (tuner::Kind(zone->GetSourceWord())) {
        case 3101:
        case 3105: return true;
        case 3100:
        case 3104:
        case 3106:
        case 3109: return false;
        default: return tuner::IsSatelliteBand(zone->GetTunerBand());
    }
}
