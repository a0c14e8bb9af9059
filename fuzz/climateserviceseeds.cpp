// A panel's use of a thermostat, one record per piece: the lists, its configuration and status,
// a mode, a set point, a hold, its schedules read and saved, the histories and a client that goes.
#include "fuzz/seeds.h"

namespace {

// The record ids in the fuzz target's order.
enum Pick : std::uint8_t {
    kFormat, kList, kConfig, kWatch, kUnwatch, kStatus, kHoldTime, kHoldMode, kModes, kCool, kHeat, kSchedules, kSave, kRows,
    kHistory, kSummary, kHistoryControl
};

void AddRecord(std::vector<std::uint8_t>& seed, Pick pick, const std::vector<std::int32_t>& values) {
    seed.push_back(static_cast<std::uint8_t>(1 + 4 * values.size()));
    seed.push_back(pick);
    for (std::int32_t value : values)
        for (int i = 0; i < 4; ++i) seed.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> (8 * i)));
}

}  // namespace

void WriteClimateServiceSeeds(const std::filesystem::path& root) {
    std::vector<std::uint8_t> seed;
    AddRecord(seed, kFormat, {});
    AddRecord(seed, kList, {0});
    AddRecord(seed, kList, {1});
    AddRecord(seed, kConfig, {0});
    AddRecord(seed, kWatch, {9});
    AddRecord(seed, kStatus, {0});
    AddRecord(seed, kModes, {0, 3, 0});
    AddRecord(seed, kHeat, {0, 7000});
    AddRecord(seed, kCool, {0, 7800});
    AddRecord(seed, kHoldTime, {0, 600});
    AddRecord(seed, kHoldMode, {0, 3});
    AddRecord(seed, kSchedules, {0});
    // The starting program with 8:00 warmer: one map of four periods, one group of every weekday.
    std::vector<std::int32_t> save = {0, 1, 1, 4, 1, 0x7F};
    AddRecord(seed, kSave, save);
    AddRecord(seed, kRows, {});
    AddRecord(seed, kHistoryControl, {1});
    AddRecord(seed, kUnwatch, {9});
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
