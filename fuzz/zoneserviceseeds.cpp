// A panel's use of a zone, one record per piece: the zone list, a subscription with state and
// volume, a volume control's level, a held ramp, a source and the end of the subscription.
#include "fuzz/pickseed.h"
#include "fuzz/seeds.h"

namespace {

// The record ids in the fuzz target's order.
enum Pick : std::uint8_t { kZoneList, kGroups, kState, kSource, kVolume, kSubscribe, kUnsubscribe, kLevels, kSetLevel, kCommand };

}  // namespace

void WriteZoneServiceSeeds(const std::filesystem::path& root) {
    std::vector<std::uint8_t> seed;
    AddPickedInts(seed, kZoneList, {});
    AddPickedInts(seed, kGroups, {});
    AddPickedInts(seed, kSubscribe, {0, 5, 0});
    AddPickedInts(seed, kState, {0});
    AddPickedInts(seed, kVolume, {0});
    AddPickedInts(seed, kLevels, {1});
    AddPickedInts(seed, kSetLevel, {1, 0, 40});
    AddPickedInts(seed, kSetLevel, {1, 1, 1});
    AddPickedInts(seed, kCommand, {0, 5015, 99, 0});
    AddPickedInts(seed, kCommand, {0, 5017, 0, 0});
    AddPickedInts(seed, kCommand, {0, 5019, 0, 0});
    AddPickedInts(seed, kSource, {0, 1, 0, 32767});
    AddPickedInts(seed, kUnsubscribe, {0, 5});
    WriteSeed(root, "zoneservice", "panel", seed);
}
