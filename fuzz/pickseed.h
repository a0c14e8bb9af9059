#pragma once
#include <algorithm>
#include <cstdint>
#include <vector>

#include "common/qmmsg.h"

// A seed of a target whose first byte picks the record: the pick, then the record's data.
inline std::vector<std::uint8_t> PickSeed(std::uint8_t pick, CQMMSG& record) {
    std::vector<std::uint8_t> bytes(1 + (record.Data() ? record.DataSize() : 0));
    bytes[0] = pick;
    if (record.Data()) std::copy(record.Data(), record.Data() + record.DataSize(), bytes.begin() + 1);
    return bytes;
}
