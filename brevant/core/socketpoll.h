#pragma once
#include <cstdint>

#include "common/networkutilities.h"  // IsSocketReadable, IsSocketWritable: the 10-microsecond polls
#include "common/qmstring.h"

// "a.b.c.d" of an address as the socket interface stores it: the first byte in memory first.
CQMString FormatIPv4(std::uint32_t address);
