#include "platform/physicalmemory.h"

#include <cstdio>
#include <cstring>

namespace platform {

std::uint64_t AvailablePhysicalMemory() {
    std::FILE* file = std::fopen("/proc/meminfo", "r");
    if (!file) return 0;
    char line[128];
    unsigned long long kilobytes = 0;
    while (std::fgets(line, sizeof line, file))
        if (std::sscanf(line, "MemAvailable: %llu kB", &kilobytes) == 1) break;
    std::fclose(file);
    return static_cast<std::uint64_t>(kilobytes) * 1024;
}

}  // namespace platform
