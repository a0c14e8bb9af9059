// A panel's use of a thermostat, one record per piece: the lists, its configuration and status,
// a mode, a set point, a hold, its schedules read and saved, the histories and a client that goes.
#include "fuzz/pickseed.h"
#include "fuzz/seeds.h"

namespace {

// The record ids in the fuzz target's order.
enum Pick : std::uint8_t {
    kFormat, kList, kConfig, kWatch, kUnwatch, kStatus, kHoldTime, kHoldMode, kModes, kCool, kHeat, kSchedules, kSave, kRows,
    kHistory, kSummary, kHistoryControl
};

}  // namespace

void WriteClimateServiceSeeds(const std::filesystem::path& root) {
    std::vector<std::uint8_t> seed;
    AddPickedInts(seed, kFormat, {});
    AddPickedInts(seed, kList, {0});
    AddPickedInts(seed, kList, {1});
    AddPickedInts(seed, kConfig, {0});
    AddPickedInts(seed, kWatch, {9});
    AddPickedInts(seed, kStatus, {0});
    AddPickedInts(seed, kModes, {0, 3, 0});
    AddPickedInts(seed, kHeat, {0, 7000});
    AddPickedInts(seed, kCool, {0, 7800});
    AddPickedInts(seed, kHoldTime, {0, 600});
    AddPickedInts(seed, kHoldMode, {0, 3});
    AddPickedInts(seed, kSchedules, {0});
    // The starting program with 8:00 warmer: one map of four periods, one group of every weekday.
    std::vector<std::int32_t> save = {0, 1, 1, 4, 1, 0x7F};
    AddPickedInts(seed, kSave, save);
    AddPickedInts(seed, kRows, {});
    AddPickedInts(seed, kHistoryControl, {1});
    AddPickedInts(seed, kUnwatch, {9});
    seed.push_back(1);
    seed.push_back(0xFF);
    WriteSeed(root, "climateservice", "panel", seed);

    // A whole schedule save, its periods as the panel writes them (int, int, int, byte, byte).
    std::vector<std::uint8_t> whole;
    std::vector<std::uint8_t> data;
    const auto put = [&](std::int32_t value) {
        for (int i = 0; i < 4; ++i) data.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> (8 * i)));
    };
    for (std::int32_t value : save) put(value);
    for (std::int32_t start : {360, 480, 1080, 1320}) {
        put(start);
        put(7800);
        put(start == 480 ? 7000 : 6800);
        data.push_back(255);
        data.push_back(0);
    }
    whole.push_back(static_cast<std::uint8_t>(1 + data.size()));
    whole.push_back(kSave);
    whole.insert(whole.end(), data.begin(), data.end());
    WriteSeed(root, "climateservice", "schedule-save", whole);
}
