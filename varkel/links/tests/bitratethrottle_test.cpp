// The stream throttle: the bytes of a second as the controller's setting gives them, on the fake
// clock.
#include <gtest/gtest.h>

#include "common/qmregistry.h"
#include "platform/clock.h"
#include "tests/support/temproot.h"
#include "varkel/links/bitratethrottle.h"

namespace {

TEST(BitrateThrottle, EachSecondTakesTheSettingsBytes) {
    qmtest::TempRoot root;
    platform::FakeClock clock;
    EXPECT_EQ(CBitrateThrottle().BytesPerSecond(), CBitrateThrottle::kDefaultBytesPerSecond);
    ASSERT_TRUE(CQMRegistry(CQMString("Cameras")).WriteInt(CQMString("StreamBytesPerSecond"), 10000));
    CBitrateThrottle throttle;
    EXPECT_EQ(throttle.AvailableBytesToRecv(), 10000);
    throttle.RegisterBytesReceived(6000);
    EXPECT_EQ(throttle.AvailableBytesToRecv(), 4000);
    throttle.RegisterBytesReceived(5000);
    EXPECT_EQ(throttle.AvailableBytesToRecv(), 0);
    clock.Advance(999);
    EXPECT_EQ(throttle.AvailableBytesToRecv(), 0);
    clock.Advance(1);
    EXPECT_EQ(throttle.AvailableBytesToRecv(), 10000);
}

}  // namespace
