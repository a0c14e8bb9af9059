#include "brevant/core/hardwarekeys.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "common/tests/serverfixture.h"
#include "tests/support/i2csimulator.h"
#include "tests/support/keydriver.h"

namespace {

using servertest::ServerTest;

using qmtest::KeyDriver;

struct CountingSink : CObjectSink {
    int NotifyState(int, int, void*) override { return 0; }
    int NotifyState(int, int) override { return ++calls; }
    int calls = 0;
};

class HardwareKeysTest : public ServerTest {
protected:
    // The key records that reached the controller, as (key, pressed) pairs.
    std::vector<std::pair<int, int>> KeyRecords() {
        std::vector<std::pair<int, int>> out;
        for (const qmtest::WireRecord& r : controller.Received()) {
            if (r.messageId != kMsgKeyEvent || r.data.size() != 8) continue;
            std::int32_t key, pressed;
            std::memcpy(&key, r.data.data(), 4);
            std::memcpy(&pressed, r.data.data() + 4, 4);
            out.emplace_back(key, pressed);
        }
        return out;
    }
};

TEST_F(HardwareKeysTest, KeyChangesReachTheControllerAndTheListeners) {
    LogInToController();
    CHardwareKeys keys;
    CountingSink listener;
    keys.AddSink(&listener);
    KeyDriver driver;

    driver.Press(3);
    driver.Release(3);
    keys.Poll();  // pressed and released between two polls: nothing
    EXPECT_EQ(listener.calls, 0);

    driver.Press(3);
    keys.Poll();
    ASSERT_TRUE(controller.WaitForRecord(kMsgKeyEvent));
    driver.Release(3);
    driver.Press(1);
    driver.Press(6);
    keys.Poll();  // three keys at once: messages in key order, one notification
    keys.Poll();
    auto records = [&] { return KeyRecords().size() >= 4; };
    for (int i = 0; i < 1000 && !records(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(KeyRecords(), (std::vector<std::pair<int, int>>{{2, 1}, {0, 1}, {2, 0}, {5, 1}}));
    EXPECT_EQ(listener.calls, 2);
    EXPECT_EQ(keys.ReadKeyState(), 0x21u);
}

TEST_F(HardwareKeysTest, LedsFollowTheControllersRequests) {
    CHardwareKeys keys;
    KeyDriver driver;
    keys.SetLED(0, 1);
    keys.SetLED(5, 1);
    keys.SetLED(6, 1);  // no seventh LED: nothing
    keys.SetLED(-1, 1);
    EXPECT_TRUE(driver.LedOn(1));
    EXPECT_TRUE(driver.LedOn(6));
    EXPECT_FALSE(driver.LedOn(2));
    keys.SetLED(0, 0);
    EXPECT_FALSE(driver.LedOn(1));
}

TEST(I2CRegisters, WritesAndReadsReachTheDevice) {
    auto bus = std::make_shared<qmtest::I2CSimulator>();
    platform::RegisterDeviceFile("I2C1:", bus);
    std::shared_ptr<platform::DeviceFile> handle = platform::OpenDeviceFile("i2c1:");
    ASSERT_TRUE(handle);
    EXPECT_TRUE(I2CWriteRegister(handle.get(), 0x5C, 0x0D, 0x40, 0));
    EXPECT_EQ(bus->Register(0x5C, 0x0D), 0x40);
    bus->SetRegister(0x5C, 0x03, 0x2D);
    std::uint8_t value = 0;
    EXPECT_TRUE(I2CReadRegister(handle.get(), 0x5C, 0x03, &value, 1));
    EXPECT_EQ(value, 0x2D);
    EXPECT_TRUE(I2CReadRegister(handle.get(), 0x5C, 0x03, nullptr, 0));

    bus->FailNextCall();
    EXPECT_FALSE(I2CWriteRegister(handle.get(), 0x5C, 0x0F, 0x02, 0));
    EXPECT_EQ(bus->Register(0x5C, 0x0F), 0);
    int calls = bus->Calls();
    EXPECT_FALSE(I2CReadRegister(nullptr, 0x5C, 0x03, &value, 0));  // no platform call
    EXPECT_EQ(bus->Calls(), calls);
    platform::UnregisterDeviceFile("I2C1:");
    EXPECT_FALSE(platform::OpenDeviceFile("I2C1:"));
}

}  // namespace
