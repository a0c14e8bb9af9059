#pragma once
#include <cstdint>

#include "common/qmmsg.h"

// A panel's sink id as its records carry it, in an int: false when the record is cut short or the
// value is no 16-bit sink id.
inline bool GetSinkField(CQMMSG& record, std::int16_t* sink) {
    std::int32_t value = 0;
    if (!record.GetInt(&value) || value < INT16_MIN || value > INT16_MAX) return false;
    *sink = static_cast<std::int16_t>(value);
    return true;
}
