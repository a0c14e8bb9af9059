// A panel's use of a zone, one record per piece: the zone list, a subscription with state and
// volume, a volume control's level, a held ramp, a source and the end of the subscription.
#include "fuzz/seeds.h"

namespace {

// The record ids in the fuzz target's order.
enum Pick : std::uint8_t { kZoneList, kGroups, kState, kSource, kVolume, kSubscribe, kUnsubscribe, kLevels, kSetLevel, kCommand };

void AddRecord(std::vector<std::uint8_t>& seed, Pick pick, const std::vector<std::int32_t>& values) {
    seed.push_back(static_cast<std::uint8_t>(1 + 4 * values.size()));
    seed.push_back(pick);
    for (std::int32_t value : values)
        for (int i = 0; i < 4; ++i) seed.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> (8 * i)));
}

}  // namespace

void WriteZoneServiceSeeds(const std::filesystem::path& root) {
    std::vector<std::uint8_t> seed;
    AddRecord(seed, kZoneList, {});
    AddRecord(seed, kGroups, {});
    AddRecord(seed, kSubscribe, {0, 5, 0});
    AddRecord(seed, kState, {0});
    AddRecord(seed, kVolume, {0});
    AddRecord(seed, kLevels, {1});
    AddRecord(seed, kSetLevel, {1, 0, 40});
    AddRecord(seed, kSetLevel, {1, 1, 1});
    AddRecord(seed, kCommand, {0, 5015, 99, 0});
    AddRecord(seed, kCommand, {0, 5017, 0, 0});
    AddRecord(seed, kCommand, {0, 5019, 0, 0});
    AddRecord(seed, kSource, {0, 1, 0, 32767});
    AddRecord(seed, kUnsubscribe, {0, 5});
    WriteSeed(root, "zoneservice", "panel", seed);
}
