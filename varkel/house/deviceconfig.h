#pragma once
#include <cstdint>
#include <vector>

#include "common/qmstring.h"

// A device a driver found on the network, for the core to adopt as a new component: its type,
// the name it is offered under, and the bytes the new component takes it from (LoadFrom).
struct CDeviceConfig {
    int type = 0;
    CQMString name;
    std::vector<std::uint8_t> data;
};
