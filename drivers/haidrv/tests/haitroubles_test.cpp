// The model's status points: the panel's troubles and each area's emergency bits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drivers/haidrv/haimodel.h"
#include "drivers/haidrv/haitroubles.h"

namespace {

using Texts = std::vector<std::string>;

TEST(HAITroubles, ReadsFreezeAreasAndThePanelsTroublesAfterTheAreasPoints) {
    // Omni Pro II: 39 points, 8 areas, the panel's troubles from point 33.
    const HAIModel& figures = HAIModelFigures(16);
    std::vector<std::uint8_t> status(static_cast<std::size_t>(figures.lastStatusPoint - figures.firstStatusPoint + 1), 0);
    ASSERT_EQ(status.size(), 39u);
    status[0] = 0x01;
    status[2] = 0x07;
    status[34] = 0x02;
    status[38] = 0x02;
    status[33] = 0x01;  // bit 0 is not a trouble
    const HAITroubles troubles = HAIDecodeTroubles(status, 16, figures.areas);
    EXPECT_EQ(troubles.faults, (Texts{"Freeze Alarm", "AC Power Failure", "Fuse Trouble"}));
    EXPECT_EQ(troubles.areaEmergency, (std::vector<int>{0, 6, 0, 0, 0, 0, 0, 0}));
}

TEST(HAITroubles, TheOmniHasNoFireTamperOrFusePointsAndShortRepliesReadClear) {
    std::vector<std::uint8_t> status(13, 0x02);
    EXPECT_EQ(HAIDecodeTroubles(status, 2, 2).faults, (Texts{"Battery Low", "AC Power Failure", "Phone Line Dead", "Digital Communicator Trouble"}));
    EXPECT_EQ(HAIDecodeTroubles(status, 2, 2).areaEmergency, (std::vector<int>{2, 2}));
    EXPECT_TRUE(HAIDecodeTroubles({}, 16, 8).faults.empty());
}

}  // namespace
