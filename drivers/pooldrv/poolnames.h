#pragma once
#include "common/qmstring.h"

class CQMMSG;

// The pool vocabulary the Pentair and simulated controllers share: circuit types and groups, the
// equipment bits of FeatureFlags, the circuit name table and the colour set of the colour lights.
namespace pool {

enum ECircuitType {
    kGeneric = 0, kSpa = 1, kPool = 2, kSpaSecondary = 3, kPoolSecondary = 4, kCleaner = 5,
    kCleanerSecondary = 6, kLight = 7, kDimmer = 8, kSAM = 9, kSAL = 10, kPhoton = 11,
    kColorWheel = 12, kValve = 13, kSpillway = 14, kFloorCleaner = 15, kIntelliBrite = 16,
    kMagicStream = 17, kDimmableAux = 18, kUnused = 19,
};

enum ECircuitGroup { kPoolGroup = 0, kSpaGroup = 1, kFeatures = 2, kColorLights = 3, kLights = 4, kUnusedGroup = 5, kHidden = 6 };

// FeatureFlags bits; variable-speed pump k (1-8) is bit 3 + k.
enum EFeature {
    kSolar = 1 << 0,
    kSolarIsHeatPump = 1 << 1,
    kChlorinator = 1 << 2,
    kHasIntelliBrite = 1 << 3,
    kJandy = 1 << 12,
    kHeatPumpCools = 1 << 13,
    kHasMagicStream = 1 << 14,
    kChemistry = 1 << 15,
};
constexpr int PumpFeature(int pump) { return 1 << (3 + pump); }

// The names of table codes 1-92, and on EasyTouch models 93-101.
constexpr int kNamesShort = 92;
constexpr int kNamesLong = 101;
// The name of table code `code` in a table of `size` names; "Unknown" outside it.
CQMString CircuitTableName(int code, int size);

constexpr int kColorCount = 8;
// The colour set as the panels read it: the count, then each colour's name and red-green-blue.
void PutColorSet(CQMMSG* msg);

}  // namespace pool
