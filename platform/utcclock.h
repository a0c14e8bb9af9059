#pragma once
#include <cstdint>

#include "platform/clock.h"

namespace platform {

// Milliseconds since the Unix epoch (UTC) now, which keep their order when the clocks change:
// the system's, or under a fake clock its local time taken in this machine's time zone.
std::int64_t UtcNowMs();
// The moment since the Unix epoch of a local calendar time (this machine's time zone).
std::int64_t EpochMsFromLocalTime(const SystemTime& t);

}  // namespace platform
