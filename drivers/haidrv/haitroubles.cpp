/*
 * Turns the panel's status bytes into trouble texts and emergency bits by their position alone:
 * the freeze alarm is point 0, the areas follow from point 1, and the panel's troubles come after
 * them.
 */
#include "drivers/haidrv/haitroubles.h"

namespace {

std::uint8_t Point(const std::vector<std::uint8_t>& status, int index) {
    return index >= 0 && index < static_cast<int>(status.size()) ? status[static_cast<std::size_t>(index)] : 0;
}

}  // namespace

HAITroubles HAIDecodeTroubles(const std::vector<std::uint8_t>& status, int model, int areas) {
    HAITroubles troubles;
    if (Point(status, 0) & 0x01) troubles.faults.emplace_back("Freeze Alarm");
    for (int area = 1; area <= areas; ++area) troubles.areaEmergency.push_back(Point(status, area) & 0x06);
    // Three further points per area come before the panel's own troubles.
    int point = 1 + 4 * areas;
    // The index advances whether or not the bit is set, which ties each text to its point: with 2
    // areas Battery Low is point 9 and Phone Line Dead point 11.
    for (const char* text : {"Battery Low", "AC Power Failure", "Phone Line Dead", "Digital Communicator Trouble"})
        if (Point(status, point++) & 0x02) troubles.faults.emplace_back(text);
    // These models have two more points, 13 and 14 when there are 2 areas.
    if (model == 9 || model == 15 || model == 16)
        for (const char* text : {"Fire Tamper", "Fuse Trouble"})
            if (Point(status, point++) & 0x02) troubles.faults.emplace_back(text);
    return troubles;
}
