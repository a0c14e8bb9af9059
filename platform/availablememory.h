#pragma once
#include <cstdint>

namespace platform {

// The physical memory the system can still hand out, in bytes (0 when it cannot tell).
std::uint64_t AvailablePhysicalMemory();

}  // namespace platform
