#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The panel's OS image version: the one this build wants and the one "\windows\version.txt"
// names.
inline constexpr char kWantedOsVersion[] = "6.0.10";

// Four decimal parts split at "." or else "_", a missing part repeating the last one (so "6.0.10"
// is 6, 0, 10, 10), packed as p1 << 26 | p2 << 20 | p3 << 4 | (p4 & 0xF). The parts are not
// masked to their fields: a large one spills into the fields above it.
std::uint32_t PackOsVersion(std::string_view text);

struct VersionFile {
    std::vector<std::string> lines;  // in order; a run of CR and LF separates two lines
    // After the first ":" of the last line holding "Quillmont SDK Version", leading blanks
    // skipped; empty when no line holds it.
    std::string installed;
};

VersionFile ReadVersionFile(std::string_view text);
