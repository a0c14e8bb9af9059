#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Where a model keeps its tables in the controller's setup memory (byte offsets); -1 where the
// model has no such table.
struct HAISetupLayout {
    int zoneTypes;
    int zoneAreas;  // -1: every zone in area 1
    int areaCount;  // -1: one area
    int unitGroups;
    int firstCode;
    int lastCode;
};
// None for a model without a known layout.
std::optional<HAISetupLayout> HAISetupLayoutOf(int model);

constexpr int kHAISetupSize = 100000;
constexpr int kHAICodeRecordSize = 14;
constexpr int kHAIMaxUserCodes = 100;

// One entry of the controller's code table: four digit values and the mask of its areas (bit n-1
// for area n).
struct HAIUserCode {
    std::array<std::uint8_t, 4> digits{};
    std::uint8_t areas = 0;
};

// The number of areas, with 0 (and a report) for a count above 8.
int HAISetupAreaCount(const std::vector<std::uint8_t>& setup, const HAISetupLayout& layout);
// The type and area bytes of zone 1 onwards.
std::uint8_t HAISetupZoneType(const std::vector<std::uint8_t>& setup, const HAISetupLayout& layout, int zone);
std::uint8_t HAISetupZoneAreas(const std::vector<std::uint8_t>& setup, const HAISetupLayout& layout, int zone);
// The code table from the code records.
std::vector<HAIUserCode> HAISetupUserCodes(const std::vector<std::uint8_t>& setup, const HAISetupLayout& layout);

// The 1-based position of the first entry whose digits are the code and that holds the area;
// -1 for a code that is not 4 characters, an unknown code or an area the user lacks. Entries of
// four zeros are empty and never match.
int HAIFindUser(const std::vector<HAIUserCode>& table, const std::string& code, int area);

// The cache file: int 369, int model and the setup bytes, the code records' codes written as zero
// (the codes come from the controller after each start), owner-only, through a temporary file
// renamed into place.
bool HAIWriteCache(const std::string& path, int model, const std::vector<std::uint8_t>& setup);
struct HAICache {
    int model = 0;
    std::vector<std::uint8_t> setup;
};
// None for a missing or short file.
std::optional<HAICache> HAIReadCache(const std::string& path);
