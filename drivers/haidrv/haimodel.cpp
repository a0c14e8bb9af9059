#include "drivers/haidrv/haimodel.h"

#include <algorithm>
#include <array>

namespace {

constexpr int kZoneChunk = 32;
constexpr int kThermostatChunk = 16;

constexpr std::array<HAIModel, 5> kModels{{
    {2, 32, 33, 45, 2, 4},
    {4, 96, 97, 133, 8, 64},
    {9, 24, 26, 36, 1, 2},
    {15, 48, 49, 63, 2, 4},
    {16, 176, 177, 215, 8, 64},
}};

constexpr std::array<HAIModelCode, 13> kCodes{{
    {2, "Omni", 2},
    {4, "Omni Pro", 4},
    {7, "HMS 925 -> Omni I", 2},
    {8, "HMS 1050 -> Omni Pro", 4},
    {9, "Omni LT", 9},
    {10, "HMS 800 -> Omni LT", 9},
    {15, "Omni II", 15},
    {16, "Omni Pro II", 16},
    {17, "HMS 950 -> Omni II", 15},
    {18, "Aegis 3000 -> Omni Pro II", 16},
    {19, "HMS 1100 -> Omni Pro II", 16},
    {21, "EGIS -> Omni II", 15},
    {30, "Omni IIe -> Omni II", 15},
}};

}  // namespace

const HAIModel& HAIModelFigures(int model) {
    static const HAIModel kUnknown;
    for (const HAIModel& figures : kModels)
        if (figures.number == model) return figures;
    return kUnknown;
}

const HAIModelCode* HAIFindModelCode(int code) {
    for (const HAIModelCode& entry : kCodes)
        if (entry.code == code) return &entry;
    return nullptr;
}

std::vector<std::pair<int, int>> HAIZoneStatusRanges(int zones) {
    std::vector<std::pair<int, int>> ranges;
    for (int start = 1; start <= zones;) {
        const int chunk = std::min(kZoneChunk, zones - start + 1);
        ranges.emplace_back(start, start + chunk - 1);
        start += chunk;
    }
    return ranges;
}

std::vector<std::pair<int, int>> HAIThermostatRanges(int thermostats) {
    std::vector<std::pair<int, int>> ranges;
    for (int start = 1; start < thermostats;) {
        const int chunk = std::min(kThermostatChunk, thermostats - start + 1);
        ranges.emplace_back(start, start + chunk - 1);
        start += chunk;
    }
    return ranges;
}
