#pragma once
#include <array>
#include <cstdint>

class CQMMSG;

// A variable-speed pump's answer to its poll (12585): seven ints, then eight speed entries.
struct PumpStatus {
    static constexpr int kEntries = 8;

    struct Entry {
        std::int32_t circuit = 0;  // the circuit's number; 0 entry not used
        std::int32_t value = 0;    // RPM or GPM
        std::int32_t rpm = 1;      // 1 the value is RPM, 0 GPM
    };

    std::int32_t kind = 0;
    std::int32_t unused1 = 0;
    std::int32_t power = 0;  // W
    std::int32_t speed = 0;  // RPM
    std::int32_t unused2 = 0;
    std::int32_t flow = 0;   // GPM
    std::int32_t filter = 0; // percent
    std::array<Entry, kEntries> entries{};

    // False, with the fields unreliable, when the record ends first.
    bool Read(CQMMSG* record);
};
