#pragma once
#include <cstdint>
#include <string>

// The largest version a.b.c.d of the firmware files the pattern finds (their names carry it as
// two-digit numbers at positions 9, 12, 15 and 18, most significant first); names too short to
// carry one or with other characters there are passed over; 0 when none qualifies.
std::uint32_t NewestFirmwareVersion(const std::u16string& pattern);
