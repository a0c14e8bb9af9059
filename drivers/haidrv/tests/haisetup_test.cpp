// The controller's setup memory: per-model tables, the code table and its cache file.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "drivers/haidrv/haisetup.h"
#include "tests/support/temproot.h"
#include "varkel/runtime/calllog.h"

namespace {

using Memory = std::vector<std::uint8_t>;

// A code record at the table's index: the code as a number and the area mask.
void PutCode(Memory& setup, const HAISetupLayout& layout, int index, int number, std::uint8_t areas) {
    // Records lie one after another from firstCode, and index counts from 0, so the record at
    // index 2 belongs to user 3.
    const auto at = static_cast<std::size_t>(layout.firstCode + index * kHAICodeRecordSize);
    // High byte first: 1234 is 0x04D2, stored as 0x04 then 0xD2. The byte at offset 2 is left as
    // it was.
    setup[at] = static_cast<std::uint8_t>(number >> 8);
    setup[at + 1] = static_cast<std::uint8_t>(number);
    setup[at + 3] = areas;
}

class HAISetup : public testing::Test {
protected:
    // setup is declared before layout, so both members are ready when the body starts writing. The
    // dereference needs a model that has a layout.
    HAISetup() : layout(*HAISetupLayoutOf(16)) {
        PutCode(setup, layout, 0, 1234, 0x01);
        // Number 0 with every area bit set: looking up "0000" must still fail, so it is the zero
        // code, not the mask, that rules the record out.
        PutCode(setup, layout, 1, 0, 0xFF);
        // 987 is stored without its leading zero and must read back as 0, 9, 8, 7. Mask 0x06 has
        // bits 1 and 2 set, which are areas 2 and 3.
        PutCode(setup, layout, 2, 987, 0x06);
        setup[static_cast<std::size_t>(layout.areaCount)] = 3;
        // Zones count from 1 and table bytes from 0, so offset 175 is zone 176.
        setup[static_cast<std::size_t>(layout.zoneTypes + 175)] = 84;
        setup[static_cast<std::size_t>(layout.zoneAreas + 175)] = 0x05;
    }
    Memory setup = Memory(kHAISetupSize, 0);
    HAISetupLayout layout;
};

TEST_F(HAISetup, ReadsAreasZonesAndCodesAtTheModelsOffsets) {
    EXPECT_EQ(HAISetupAreaCount(setup, layout), 3);
    EXPECT_EQ(HAISetupZoneType(setup, layout, 176), 84);
    EXPECT_EQ(HAISetupZoneAreas(setup, layout, 176), 0x05);
    const std::vector<HAIUserCode> table = HAISetupUserCodes(setup, layout);
    EXPECT_EQ(table.size(), 99u);
    EXPECT_EQ(table[0].digits, (std::array<std::uint8_t, 4>{1, 2, 3, 4}));
    EXPECT_EQ(table[2].digits, (std::array<std::uint8_t, 4>{0, 9, 8, 7}));
    EXPECT_EQ(table[2].areas, 0x06);
    EXPECT_FALSE(HAISetupLayoutOf(3));
}

TEST_F(HAISetup, Model9PutsEveryZoneInArea1AndHasOneArea) {
    const HAISetupLayout lt = *HAISetupLayoutOf(9);
    EXPECT_EQ(HAISetupAreaCount(setup, lt), 1);
    // The result is a mask, so 1 is bit 0, area 1.
    for (int zone : {1, 12, 24}) EXPECT_EQ(HAISetupZoneAreas(setup, lt, zone), 1);
    EXPECT_EQ(HAISetupUserCodes(setup, lt).size(), 8u);
}

TEST_F(HAISetup, ReportsMoreThanEightAreasAsNone) {
    CCallLog::Enable(true);
    // Emptied first, so that an assertion logged earlier cannot satisfy the check below.
    CCallLog::Clear();
    setup[static_cast<std::size_t>(layout.areaCount)] = 9;
    EXPECT_EQ(HAISetupAreaCount(setup, layout), 0);
    EXPECT_TRUE(CCallLog::Contains("AssertWrap(.\\haii.cpp, 2752)"));
    CCallLog::Enable(false);
}

TEST_F(HAISetup, FindsTheUserOfACodeOnlyForItsAreas) {
    const std::vector<HAIUserCode> table = HAISetupUserCodes(setup, layout);
    EXPECT_EQ(HAIFindUser(table, "1234", 1), 1);
    EXPECT_EQ(HAIFindUser(table, "0987", 2), 3);
    EXPECT_EQ(HAIFindUser(table, "0987", 3), 3);
    struct Miss {
        const char* code;
        int area;
    };
    // In order: an area outside the mask, the zero code, an unknown code, one too short, one too
    // long, area 1 against mask 0x06, and areas below and above the range 1 to 8.
    for (const Miss& miss : {Miss{"1234", 2}, Miss{"0000", 1}, Miss{"5555", 1}, Miss{"123", 1}, Miss{"12345", 1}, Miss{"0987", 1},
                             Miss{"1234", 0}, Miss{"1234", 9}})
        EXPECT_EQ(HAIFindUser(table, miss.code, miss.area), -1) << miss.code << " " << miss.area;
    EXPECT_EQ(HAIFindUser({}, "1234", 1), -1);
}

TEST_F(HAISetup, CachesTheSetupOwnerOnlyWithoutTheCodes) {
    qmtest::TempRoot root;
    const std::string path = (root.Path() / "HAI0001.DAT").string();
    ASSERT_TRUE(HAIWriteCache(path, 16, setup));
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    // The mask strips the file type bits from st_mode and leaves the permissions.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(std::filesystem::file_size(path), 8u + kHAISetupSize);
    EXPECT_FALSE(std::filesystem::exists(path + ".new"));

    const std::optional<HAICache> cache = HAIReadCache(path);
    ASSERT_TRUE(cache);
    EXPECT_EQ(cache->model, 16);
    EXPECT_EQ(HAISetupAreaCount(cache->setup, layout), 3);
    const std::vector<HAIUserCode> table = HAISetupUserCodes(cache->setup, layout);
    EXPECT_EQ(table[2].areas, 0x06);
    // The area masks survive in the cache but the code numbers do not, so codes that matched
    // before now find nobody.
    EXPECT_EQ(HAIFindUser(table, "1234", 1), -1);
    EXPECT_EQ(HAIFindUser(table, "0987", 2), -1);

    // One byte short of the 8 leading bytes plus the setup is enough for the file to be refused.
    std::filesystem::resize_file(path, 8 + kHAISetupSize - 1);
    EXPECT_FALSE(HAIReadCache(path));
    EXPECT_FALSE(HAIReadCache(path + "x"));
}

}  // namespace
