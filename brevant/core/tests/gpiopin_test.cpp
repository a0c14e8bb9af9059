#include "brevant/core/gpiopin.h"

#include <gtest/gtest.h>

#include "platform/clock.h"
#include "tests/support/gpiosimulator.h"

namespace {

using Change = qmtest::GpioSimulator::PinChange;

TEST(GpioPin, SetsPinsThroughTheDriver) {
    platform::FakeClock clock;
    EXPECT_FALSE(OpenGpio());  // no driver yet
    EXPECT_EQ(SetGpioPin(nullptr, 134, 1), 0);

    auto driver = std::make_shared<qmtest::GpioSimulator>();
    platform::RegisterDeviceFile("GIO1:", driver);
    std::shared_ptr<platform::DeviceFile> handle = OpenGpio();
    ASSERT_TRUE(handle);
    EXPECT_EQ(SetGpioPin(handle.get(), 134, 1), 1);
    clock.Advance(125);
    EXPECT_EQ(SetGpioPin(handle.get(), 136, 0), 1);
    driver->SetFailing(true);
    EXPECT_EQ(SetGpioPin(handle.get(), 136, 1), 0);
    EXPECT_EQ(driver->Changes(), (std::vector<Change>{{134, 1, 1000}, {136, 0, 1125}}));
    platform::UnregisterDeviceFile("GIO1:");
}

}  // namespace
