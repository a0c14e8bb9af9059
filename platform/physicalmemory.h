#pragma once
#include <cstdint>

namespace platform {

// Bytes of physical memory that programs can still have; 0 when the system does not say.
std::uint64_t AvailablePhysicalMemory();

}  // namespace platform
