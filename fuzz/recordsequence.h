#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

#include "fuzz/fuzzrecord.h"

// A run of records in one fuzz input, as a window's sink receives them: a byte that picks the
// record id from the list, a 16-bit little-endian length, that many data bytes (cut at the end).
template <typename Handle>
void ForEachRecord(const std::uint8_t* data, std::size_t size, std::span<const std::int16_t> ids, Handle handle) {
    std::size_t at = 0;
    while (at + 3 <= size) {
        const std::int16_t id = ids[data[at] % ids.size()];
        const std::size_t length =
            std::min(static_cast<std::size_t>(data[at + 1]) | static_cast<std::size_t>(data[at + 2]) << 8, size - at - 3);
        at += 3;
        FuzzRecord record(id, data + at, length);
        at += length;
        handle(record.Get());
    }
}
