#pragma once
#include <cstdint>

#include "common/qmstring.h"

// What the controller's model byte decides: IntelliTouch (any model but 10, 13 and 14),
// EasyTouch (13, 14) and SunTouch (10). The model reads 255 until the first status broadcast.
namespace pentair {

constexpr int kModelUnknown = 255;

struct CFamily {
    std::uint8_t source;  // our address on the bus
    int circuits;         // polled from 1
    int customNames;      // polled from 0
    int programs;         // from 1
    int pumps;            // variable-speed pumps
    int nameTable;        // circuit name table size
    bool polled;
};

const CFamily& FamilyOf(int model);
bool IsEasyTouch(int model);
// The model's name; the sub-model's two low bits tell SunTouch and EasyTouch kinds apart.
CQMString ModelName(int model, int subModel);

}  // namespace pentair
