#pragma once
#include <array>
#include <cstdint>

// A queued display command: its bytes as the driver queued them (a whole frame, or the values
// it formats into text as it sends them) and their count.
struct CDisplayCommand {
    std::array<std::uint8_t, 16> bytes{};
    int count = 0;
};
