#pragma once
#include <cstdint>

// A wait for bytes on fd within ms of the process clock, for a link's reply loops. A thread run
// in steps parks at it as at any pause (QMSleep); any other wakes as soon as bytes (or the end of
// the stream) are there, or when the clock has passed ms.
void QMWaitBytes(int fd, std::uint32_t ms);
