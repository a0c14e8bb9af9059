#pragma once
#include <cstdint>

#include "platform/clock.h"

// Milliseconds from one tick stamp to a later one. When the 32-bit counter wrapped in between,
// the system counts one less than the plain difference, and so do we.
inline std::uint32_t TickDifference(std::uint32_t now, std::uint32_t then) {
    return now >= then ? now - then : now - then - 1;
}

inline std::uint32_t TicksSince(std::uint32_t then) { return TickDifference(platform::TickCount(), then); }
