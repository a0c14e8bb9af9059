// A panel's use of the irrigation pages, one record per piece: the controllers, start times and
// zones, run times, watering days, a start time and a month stored, run, off and manual runs, the
// manual zones, the status and the seasonal map, and a client that goes.
#include "fuzz/pickseed.h"
#include "fuzz/seeds.h"

namespace {

// The record ids in the fuzz target's order.
enum Pick : std::uint8_t {
    kControllers, kStartTimes, kZones, kRunTimes, kWateringDays, kStartTime, kRunProgram,
    kOff, kManualRun, kManualZones, kManualTime, kStatus, kSeasonalMap, kMonthPercent
};

}  // namespace

void WriteIrrigationServiceSeeds(const std::filesystem::path& root) {
    std::vector<std::uint8_t> seed;
    AddPickedInts(seed, kControllers, {});
    AddPickedInts(seed, kStartTimes, {});
    AddPickedInts(seed, kZones, {0});
    AddPickedInts(seed, kRunTimes, {1, 2, 1, 600, 3, 120});
    AddPickedInts(seed, kWateringDays, {0, 0x7F0001});
    AddPickedInts(seed, kStartTime, {2, 0, -30});
    AddPickedInts(seed, kMonthPercent, {7, 120});
    AddPickedInts(seed, kSeasonalMap, {});
    AddPickedInts(seed, kManualTime, {1, 300});
    AddPickedInts(seed, kManualRun, {1, 150});
    AddPickedInts(seed, kManualZones, {});
    AddPickedInts(seed, kStatus, {});
    AddPickedInts(seed, kManualRun, {0, 0});
    AddPickedInts(seed, kRunProgram, {});
    AddPickedInts(seed, kOff, {});
    AddPickedInts(seed, kZones, {9});
    seed.push_back(1);
    seed.push_back(0xFF);
    WriteSeed(root, "irrigationservice", "panel", seed);
}
