#pragma once
#include <cstdint>

// Waiting for a descriptor to become readable, measured on the process clock. A clock that does
// not move while we wait (the tests' fake clock) is looked at in short real slices: the wait ends
// when the test has moved it past the end, or on the thread that drives it, moves it on.
namespace platform {

// True when fd has bytes (or end of file) to read before ms milliseconds of the process clock pass.
bool WaitReadable(int fd, std::uint32_t ms);

// True when fd becomes readable within ms milliseconds of real time (for test peers and the
// comm loop, which wait for a device, never for a time-out of the logic).
bool WaitReadableReal(int fd, std::uint32_t ms);
// The same over several descriptors (negative ones are left out): true when one is readable.
bool WaitAnyReadableReal(const int* fds, int count, std::uint32_t ms);

}  // namespace platform
