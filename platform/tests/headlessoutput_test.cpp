#include "platform/headlessoutput.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/threadmessage.h"
#include "tests/support/temproot.h"

namespace {

// Touches posted by another program reach the headless screen in order; what is no touch is dropped.
TEST(HeadlessOutput, TheTouchQueueNamedInTheEnvironmentIsTheScreensTouch) {
    qmtest::TempRoot root;
    platform::HeadlessOutput output;
    platform::PenEvent event;
    EXPECT_FALSE(output.NextPenEvent(event));
    setenv("QM_TOUCH", "hall", 1);
    EXPECT_FALSE(output.NextPenEvent(event)) << "opened, nothing yet";
    using Kind = platform::PenEvent::Kind;
    ASSERT_TRUE(platform::PostTouch("hall", {Kind::Down, 3, 4}));
    ASSERT_TRUE(platform::PostToQueue("touch-hall", {9, 1, 1}));
    ASSERT_TRUE(platform::PostTouch("hall", {Kind::Up, 5, 6}));
    ASSERT_TRUE(output.NextPenEvent(event));
    EXPECT_EQ(event.kind, Kind::Down);
    EXPECT_EQ(event.x, 3);
    EXPECT_EQ(event.y, 4);
    ASSERT_TRUE(output.NextPenEvent(event));
    EXPECT_EQ(event.kind, Kind::Up);
    EXPECT_EQ(event.x, 5);
    EXPECT_FALSE(output.NextPenEvent(event));
    unsetenv("QM_TOUCH");
}

}  // namespace
