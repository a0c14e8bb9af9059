// Version files for the OS version reader: the panel's own, one with two version lines split by
// "_", one without line ends and one without a version line.
#include "fuzz/seeds.h"

void WriteOsVersionSeeds(const std::filesystem::path& root) {
    WriteSeed(root, "osversion", "panel", std::string("Build 12\r\n\r\nQuillmont SDK Version:   6.0.9\r\n"));
    WriteSeed(root, "osversion", "two-lines",
              std::string("Quillmont SDK Version: 5.2\nQuillmont SDK Version: 6_0_10_3 (rel)\n"));
    WriteSeed(root, "osversion", "no-line-end", std::string("Quillmont SDK Version:7.1.2.15"));
    WriteSeed(root, "osversion", "no-version", std::string("Build 12\rPXA310\n"));
}
