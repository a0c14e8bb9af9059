#include "drivers/kevadrv/sim/kevabussimulator.h"

#include <gtest/gtest.h>

#include <string>

#include "drivers/kevadrv/sim/kevaswitchersim.h"
#include "drivers/kevadrv/sim/kevazonecontrollersim.h"
#include "platform/clock.h"
#include "platform/serialport.h"

namespace {

using qmtest::KevaBusSimulator;

// The program's end of the line, as a driver opens it.
class KevaBusOnPty : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(bus.IsOpen());
        std::string error;
        ASSERT_TRUE(port.Open(bus.DevicePath(), platform::SerialSettings{0, 19200, 0, 0, 8, 1}, &error)) << error;
    }
    std::string Read(std::size_t n) {
        std::string text(n, '\0');
        text.resize(static_cast<std::size_t>(port.Read(text.data(), static_cast<int>(n), 2000)));
        return text;
    }

    platform::FakeClock clock;  // the port's waits for silence pass in fake time
    KevaBusSimulator bus;
    platform::SerialPort port;
};

TEST_F(KevaBusOnPty, DevicesAnswerOnTheLine) {
    bus.Add<qmtest::KevaSwitcherSim>("&K9,", 8);
    port.Write("&K9,KEY,010\r\r", 13);
    EXPECT_EQ(Read(8), "&K9,ACK\r");
    EXPECT_TRUE(bus.WaitForLine("&K9,KEY,010"));
    EXPECT_EQ(bus.Received(), "&K9,KEY,010\r\r");
    bus.Send("xy");
    EXPECT_EQ(Read(2), "xy");
}

TEST_F(KevaBusOnPty, HeldAnswersGoOutOnRelease) {
    auto& r39 = bus.Add<qmtest::KevaZoneControllerSim>(qmtest::KevaZoneControllerSim::Family::R39, 1);
    {
        auto lock = bus.Lock();
        r39.MemoryImage(1).back() = 'Z';
    }
    bus.HoldAfter(1500);
    port.Write("&R39,E2QRY,1?\r", 14);
    const std::string first = Read(1500);
    EXPECT_EQ(first.substr(0, 12), "&R39,DUMP,1,");
    char extra;
    EXPECT_EQ(port.Read(&extra, 1, 50), 0);
    bus.Release();
    const std::string rest = Read(560);
    ASSERT_EQ(rest.size(), 560u);
    EXPECT_EQ(rest.back(), 'Z');
}

TEST_F(KevaBusOnPty, SilentDevicesStillTakeCommands) {
    bus.Add<qmtest::KevaSwitcherSim>("&K95,", 8);
    bus.SetAnswering(false);
    port.Write("&K95,KEY,001\r", 13);
    EXPECT_TRUE(bus.WaitForLineCount(1));
    char byte;
    EXPECT_EQ(port.Read(&byte, 1, 50), 0);
}

}  // namespace
