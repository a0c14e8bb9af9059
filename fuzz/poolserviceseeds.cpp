// A panel's use of the pool page, one record per piece: the configuration, a subscription, the
// status, a circuit switched, set points and heat modes, the programs read, added, stored and
// deleted, a run time, a light's settings, the remotes, the delays, and a client that goes.
#include "fuzz/pickseed.h"
#include "fuzz/seeds.h"

namespace {

// The record ids in the fuzz target's order.
enum Pick : std::uint8_t {
    kSubscribe, kUnsubscribe, kStatus, kHeatSetPoint, kCircuit, kConfiguration, kHeaterHistory, kHeatMode, kPrograms,
    kAddProgram, kDeleteProgram, kStoreProgram, kRunTime, kLightSettings, kRemotes, kCancelDelays, kCoolSetPoint, kChemHistory
};

}  // namespace

void WritePoolServiceSeeds(const std::filesystem::path& root) {
    std::vector<std::uint8_t> seed;
    AddPickedInts(seed, kConfiguration, {0, 0});
    AddPickedInts(seed, kSubscribe, {0, 9});
    AddPickedInts(seed, kStatus, {0});
    AddPickedInts(seed, kCircuit, {0, 1, 1});
    AddPickedInts(seed, kCircuit, {0, 1, 0});
    AddPickedInts(seed, kCircuit, {0, 1, 55});
    AddPickedInts(seed, kHeatSetPoint, {0, 0, 84});
    AddPickedInts(seed, kCoolSetPoint, {0, 0, 90});
    AddPickedInts(seed, kHeatMode, {0, 1, 3});
    AddPickedInts(seed, kPrograms, {0, 0});
    AddPickedInts(seed, kAddProgram, {0, 0});
    AddPickedInts(seed, kStoreProgram, {0, 1, 2, 480, 960, 0x7F, 0, 4, 0});
    AddPickedInts(seed, kDeleteProgram, {0, 1});
    AddPickedInts(seed, kRunTime, {0, 2, 90});
    AddPickedInts(seed, kLightSettings, {0, 1, 3, 2, 4});
    AddPickedInts(seed, kRemotes, {0, 1});
    AddPickedInts(seed, kCancelDelays, {0});
    AddPickedInts(seed, kHeaterHistory, {0});
    AddPickedInts(seed, kChemHistory, {0});
    AddPickedInts(seed, kStatus, {1});
    AddPickedInts(seed, kUnsubscribe, {0, 9});
    seed.push_back(1);
    seed.push_back(0xFF);
    WriteSeed(root, "poolservice", "panel", seed);
}
