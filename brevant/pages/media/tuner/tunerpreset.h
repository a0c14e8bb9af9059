#pragma once
#include <cstdint>

#include "common/qmstring.h"

// One favourite or preset slot of a tuner as the controller lists it; the two further values of
// its record are kept as they came.
struct CTunerPreset {
    CQMString name;
    CQMString iconName;
    std::int32_t id = 0;
    std::int32_t value1 = 0;
    std::int32_t value2 = 0;
    int index = 0;
};
