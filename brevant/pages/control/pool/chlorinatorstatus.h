#pragma once
#include <algorithm>
#include <cstdint>

class CQMMSG;

// The chlorinator's answer to its poll (12573): seven ints.
struct ChlorinatorStatus {
    std::int32_t present = 0;
    std::int32_t active = 0;
    std::int32_t poolOutput = 0;  // percent
    std::int32_t spaOutput = 0;
    std::int32_t saltUnits = 0;   // 50 ppm each; 0 no value
    std::int32_t unused = 0;
    std::int32_t superChlorinateHours = 0;

    // False, with the fields unreliable, when the record ends first.
    bool Read(CQMMSG* record);
};

// A salt level in units of 50 ppm as ppm; a level beyond what an int holds counts as the most.
inline int SaltUnitsToPpm(std::int32_t units) {
    constexpr std::int32_t kUnitPpm = 50;
    return static_cast<int>(std::clamp<std::int64_t>(std::int64_t{units} * kUnitPpm, 0, INT32_MAX));
}
