/*
 * Answers questions about a tuner from its source word alone, except IsSatelliteMode, which also
 * needs the zone's current band for some kinds.
 */
#include "brevant/pages/media/tuner/tunerkind.h"

#include "brevant/pages/media/kit/auddata.h"

// Kinds and bands are separate number ranges that overlap: 3104 is a kind here and also
// kBandSatellite1.
bool IsTunerKind(int kind) { return kind == 3100 || kind == 3101 || (kind >= 3104 && kind <= 3109); }

bool HasSatelliteBands(int word) {
    const int kind = tuner::Kind(word);
    return kind == 3107 || kind == 3108;
}

bool HasBandButton(int word) {
    switch (tuner::Kind(word)) {
        case 3100:
        case 3104:
        case 3106:
        case 3107:
        case 3108:
        case 3109: return true;
        default: return false;
    }
}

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
        // Kinds with both sorts of band, 3107 and 3108, land here.
        default: return tuner::IsSatelliteBand(zone->GetTunerBand());
    }
}
