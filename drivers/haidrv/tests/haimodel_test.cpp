// The model figures and the poll ranges they give.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "drivers/haidrv/haimodel.h"

namespace {

using Ranges = std::vector<std::pair<int, int>>;

// Checks the way from a system code to a model's figures, and how a count of zones or thermostats
// is cut into inclusive, one-based ranges for polling. HAIFindModelCode gives null for a code it
// does not know, while HAIModelFigures still answers for an unknown model, with zero zones.
TEST(HAIModel, MapsTheSystemCodesOntoTheFiveModels) {
    const HAIModelCode* hms = HAIFindModelCode(19);
    ASSERT_NE(hms, nullptr);
    EXPECT_EQ(std::string(hms->name), "HMS 1100 -> Omni Pro II");
    const HAIModel& figures = HAIModelFigures(hms->model);
    EXPECT_EQ(figures.zones, 176);
    EXPECT_EQ(figures.firstStatusPoint, 177);
    EXPECT_EQ(figures.lastStatusPoint, 215);
    EXPECT_EQ(figures.areas, 8);
    EXPECT_EQ(figures.thermostats, 64);
    for (int code : {0, 1, 3, 20, 31}) EXPECT_EQ(HAIFindModelCode(code), nullptr) << code;
    // 19 is a system code, not a model number: the figures have to be asked for with the model
    // found above.
    EXPECT_EQ(HAIModelFigures(19).zones, 0);
    EXPECT_EQ(HAIModelFigures(9).areas, 1);
}

TEST(HAIModel, PollsEveryZoneUpToTheModelsLastInChunksOf32) {
    EXPECT_EQ(HAIZoneStatusRanges(24), (Ranges{{1, 24}}));
    EXPECT_EQ(HAIZoneStatusRanges(32), (Ranges{{1, 32}}));
    EXPECT_EQ(HAIZoneStatusRanges(48), (Ranges{{1, 32}, {33, 48}}));
    EXPECT_EQ(HAIZoneStatusRanges(96), (Ranges{{1, 32}, {33, 64}, {65, 96}}));
    // 176 is five chunks of 32 and a rest of 16, so the last range is short.
    EXPECT_EQ(HAIZoneStatusRanges(176).back(), (std::pair<int, int>{161, 176}));
    EXPECT_TRUE(HAIZoneStatusRanges(0).empty());
}

TEST(HAIModel, PollsThermostatsInChunksOf16) {
    EXPECT_EQ(HAIThermostatRanges(4), (Ranges{{1, 4}}));
    EXPECT_EQ(HAIThermostatRanges(64), (Ranges{{1, 16}, {17, 32}, {33, 48}, {49, 64}}));
    EXPECT_TRUE(HAIThermostatRanges(0).empty());
}

}  // namespace
