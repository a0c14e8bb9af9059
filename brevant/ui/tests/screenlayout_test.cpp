/*
 * Checks how the main window's size selects the layout type, the client type code and one of two
 * values by height. Proportion alone does not decide: 240 by 320 gives layout 1, yet 240 by 600
 * gives 0, as 800 by 600 does.
 */
#include "brevant/ui/screenlayout.h"

#include <gtest/gtest.h>

#include "brevant/ui/tests/windowhostfixture.h"

namespace {

struct LayoutCase {
    int width, height, layout, clientType;
};

class Layout : public hosttest::HostTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(Layout, ClassAndClientTypeFollowTheMainWindowSize) {
    MakeHost(GetParam().width, GetParam().height);
    EXPECT_EQ(GetScreenLayoutType(), GetParam().layout);
    EXPECT_EQ(GetClientTypeCode(), GetParam().clientType);
}

INSTANTIATE_TEST_SUITE_P(Sizes, Layout,
                         ::testing::Values(LayoutCase{320, 240, 3, 7}, LayoutCase{240, 320, 1, 1},
                                           LayoutCase{320, 320, 5, 10}, LayoutCase{240, 240, 4, 8},
                                           LayoutCase{800, 480, 2, 6}, LayoutCase{800, 600, 0, 0},
                                           LayoutCase{1024, 768, 0, 0}, LayoutCase{1280, 800, 2, 6},
                                           LayoutCase{240, 600, 0, 0}));

class ScreenHeight : public hosttest::HostTest {};

TEST_F(ScreenHeight, ChoiceComparesWithTheMainWindow) {
    EXPECT_EQ(ChooseByScreenHeight(481, 1, 2), 2);  // no main window
    MakeHost(800, 480);
    // The first value is chosen only while the window is lower than the threshold: 480 is below
    // 481, but at exactly 480 the second one wins.
    EXPECT_EQ(ChooseByScreenHeight(481, 1, 2), 1);
    EXPECT_EQ(ChooseByScreenHeight(480, 1, 2), 2);
}

}  // namespace
