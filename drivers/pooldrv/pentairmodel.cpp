/*
 * Turns a model number into a fixed set of polling limits and a display name. The two lookups
 * treat strange numbers differently: FamilyOf falls back to the IntelliTouch limits, while
 * ModelName answers "Unknown", so model 8 has a family but no name.
 */
#include "drivers/pooldrv/pentairmodel.h"

#include "drivers/pooldrv/poolnames.h"

namespace pentair {
namespace {

// The values follow the field order of CFamily. The polling loops use the counts as bounds on
// their flag arrays, so raising one needs arrays at least that large.
constexpr CFamily kIntelliTouch{0x23, 50, 20, 99, 8, pool::kNamesShort, true};
constexpr CFamily kEasyTouch{0x22, 20, 10, 12, 2, pool::kNamesLong, true};
constexpr CFamily kSunTouch{0x23, 8, 10, 12, 0, pool::kNamesShort, false};

}  // namespace

bool IsEasyTouch(int model) { return model == 13 || model == 14; }

const CFamily& FamilyOf(int model) {
    if (IsEasyTouch(model)) return kEasyTouch;
    return model == 10 ? kSunTouch : kIntelliTouch;
}

CQMString ModelName(int model, int subModel) {
    static constexpr const char* kIntelliTouchNames[] = {"IntelliTouch i5",   "IntelliTouch i7+3",   "IntelliTouch i9+3",
                                                         "IntelliTouch i5S",  "IntelliTouch i9+3S",  "IntelliTouch i10+3D",
                                                         "IntelliTouch i10X", "IntelliTouch i5X"};
    static constexpr const char* kSunTouchNames[] = {"SunTouch Single Body", "SunTouch Pool/Spa", "SunTouch Solar", "SunTouch Solar"};
    static constexpr const char* kEasyTouch2Names[] = {"EasyTouch2 8", "EasyTouch2 8", "EasyTouch2 4", "EasyTouch2 4"};
    static constexpr const char* kEasyTouch1Names[] = {"EasyTouch1 8", "EasyTouch1 8P", "EasyTouch1 4", "EasyTouch1 4P"};
    // The mask keeps the index within the four-entry tables: sub-model 6 becomes 2, which for
    // model 13 is "EasyTouch2 4".
    const int kind = subModel & 3;
    if (model >= 0 && model <= 7) return CQMString(kIntelliTouchNames[model]);
    if (model == 10) return CQMString(kSunTouchNames[kind]);
    if (model == 13) return CQMString(kEasyTouch2Names[kind]);
    if (model == 14) return CQMString(kEasyTouch1Names[kind]);
    return CQMString("Unknown");
}

}  // namespace pentair
