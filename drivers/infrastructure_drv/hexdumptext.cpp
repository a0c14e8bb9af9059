/*
 * Formats the count right-aligned to three places, then two hex digits per byte; a count of 0
 * gives "PREFIX (  0) { }".
 */
#include "drivers/infrastructure_drv/hexdumptext.h"

#include <cstdio>

std::string HexDumpText(const std::string& prefix, const std::uint8_t* bytes, int count) {
    char head[32];
    std::snprintf(head, sizeof head, " (%3d) { ", count);
    std::string dump = prefix + head;
    for (int i = 0; i < count; ++i) {
        char byte[4];
        std::snprintf(byte, sizeof byte, "%02X ", bytes[i]);
        dump += byte;
    }
    return dump + "}";
}
