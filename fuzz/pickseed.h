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

// One piece of a seed cut as ForEachChunk cuts it: its length, the pick, then the ints.
inline void AddPickedInts(std::vector<std::uint8_t>& seed, std::uint8_t pick, const std::vector<std::int32_t>& values) {
    seed.push_back(static_cast<std::uint8_t>(1 + 4 * values.size()));
    seed.push_back(pick);
    for (std::int32_t value : values)
        for (int i = 0; i < 4; ++i) seed.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> (8 * i)));
}
