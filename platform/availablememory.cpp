/*
 * Reads /proc/meminfo as name, number and unit triples until MemAvailable turns up, and converts
 * its kilobytes to bytes.
 */
#include "platform/availablememory.h"

#include <fstream>
#include <string>

namespace platform {

std::uint64_t AvailablePhysicalMemory() {
    std::ifstream info("/proc/meminfo");
    std::string key;
    std::uint64_t kilobytes = 0;
    std::string unit;
    while (info >> key >> kilobytes >> unit)
        if (key == "MemAvailable:") return kilobytes * 1024;
    return 0;
}

}  // namespace platform
