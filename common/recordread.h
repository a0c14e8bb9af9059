#pragma once
#include <cstdint>

#include "common/qmmsg.h"

// How many entries of at least minBytes each the rest of the record can hold, at most count; a
// negative count gives none. Keeps an absurd count from making entries the record never had.
inline int RecordCount(const CQMMSG* record, int count, int minBytes) {
    if (count <= 0) return 0;
    const int room = (record->DataSize() - record->Position()) / minBytes;
    return count < room ? count : room;
}

// Stores the value only when the record holds it.
inline bool ReadInt(CQMMSG* record, std::int32_t& target) {
    std::int32_t value = 0;
    if (!record->GetInt(&value)) return false;
    target = value;
    return true;
}
