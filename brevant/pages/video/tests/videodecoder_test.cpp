#include "brevant/pages/video/videodecoder.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/clock.h"
#include "tests/support/gpiosimulator.h"
#include "tests/support/i2csimulator.h"

namespace {

using Access = qmtest::I2CSimulator::Access;
using Change = qmtest::GpioSimulator::PinChange;

constexpr int kChip = 0x5C;

// The reset pulse on pin 136 starting at tick t.
std::vector<Change> Pulse(std::uint32_t t) { return {{136, 0, t}, {136, 1, t + 50}}; }

// The set-up at tick t on a chip whose registers 3, 13 and 15 held before0, before1, before2:
// each register read, written and read back.
std::vector<Access> ChipSetUp(std::uint32_t t, std::uint8_t before0, std::uint8_t before1, std::uint8_t before2) {
    return {{kChip, false, 3, before0, t},    {kChip, true, 3, 0x2D, t},     {kChip, false, 3, 0x2D, t},
            {kChip, false, 13, before1, t},   {kChip, true, 13, 0x40, t},    {kChip, false, 13, 0x40, t},
            {kChip, false, 15, before2, t},   {kChip, true, 15, 0x02, t},    {kChip, false, 15, 0x02, t}};
}

class VideoDecoderTest : public ::testing::Test {
protected:
    ~VideoDecoderTest() override {
        VideoDecoderShutdown();
        platform::UnregisterDeviceFile("GIO1:");
        platform::UnregisterDeviceFile("I2C1:");
    }
    void AddGpio() { platform::RegisterDeviceFile("GIO1:", gpio); }
    void AddBus(const std::shared_ptr<qmtest::I2CSimulator>& bus) { platform::RegisterDeviceFile("I2C1:", bus); }

    platform::FakeClock clock;  // starts at tick 1000
    std::shared_ptr<qmtest::GpioSimulator> gpio = std::make_shared<qmtest::GpioSimulator>();
    std::shared_ptr<qmtest::I2CSimulator> bus = std::make_shared<qmtest::I2CSimulator>();
};

TEST_F(VideoDecoderTest, ResetPulseThenRegisterSetUpOnTheOpenBus) {
    AddGpio();
    AddBus(bus);
    bus->SetRegister(kChip, 3, 0x11);
    bus->SetRegister(kChip, 13, 0x22);
    EXPECT_EQ(VideoDecoderInit(), 1);
    EXPECT_EQ(gpio->Changes(), Pulse(1000));
    EXPECT_EQ(bus->Accesses(), ChipSetUp(1100, 0x11, 0x22, 0));

    // A second call pulses again and writes again on the handle it kept, even though another
    // bus driver now stands under the name.
    auto laterBus = std::make_shared<qmtest::I2CSimulator>();
    AddBus(laterBus);
    EXPECT_EQ(VideoDecoderInit(), 1);
    std::vector<Access> twice = ChipSetUp(1100, 0x11, 0x22, 0);
    for (const Access& a : ChipSetUp(1200, 0x2D, 0x40, 0x02)) twice.push_back(a);
    EXPECT_EQ(bus->Accesses(), twice);
    EXPECT_TRUE(laterBus->Accesses().empty());

    // Shut-down lets the handle go and pulses the reset line; the next init opens the bus anew.
    std::vector<Change> pulses = Pulse(1000);
    for (std::uint32_t t : {1100u, 1200u}) {
        for (const Change& c : Pulse(t)) pulses.push_back(c);
    }
    VideoDecoderShutdown();
    EXPECT_EQ(gpio->Changes(), pulses);
    EXPECT_EQ(clock.TickCount(), 1300u);
    EXPECT_EQ(VideoDecoderInit(), 1);
    EXPECT_EQ(laterBus->Accesses(), ChipSetUp(1400, 0, 0, 0));
    EXPECT_EQ(bus->Accesses().size(), twice.size());
}

TEST_F(VideoDecoderTest, WithoutAWorkingGpioDriverTheRegistersAreStillWritten) {
    AddBus(bus);
    EXPECT_EQ(PulseVideoDecoderReset(), 0);
    EXPECT_EQ(VideoDecoderInit(), 1);
    EXPECT_EQ(bus->Accesses(), ChipSetUp(1000, 0, 0, 0));  // no pulse, no waits

    // A driver that refuses every request: the pulse's waits still run, its result is not used.
    AddGpio();
    gpio->SetFailing(true);
    EXPECT_EQ(PulseVideoDecoderReset(), 1);
    EXPECT_EQ(clock.TickCount(), 1100u);
    EXPECT_EQ(VideoDecoderInit(), 1);
    EXPECT_EQ(bus->Accesses().size(), 18u);
    EXPECT_EQ(bus->Accesses().back().tick, 1200u);
    EXPECT_TRUE(gpio->Changes().empty());
}

TEST_F(VideoDecoderTest, WithoutTheBusInitAnswersZeroAndShutDownStaysQuiet) {
    AddGpio();
    EXPECT_EQ(VideoDecoderInit(), 0);
    EXPECT_EQ(gpio->Changes(), Pulse(1000));
    VideoDecoderShutdown();  // the bus never opened: no second pulse
    EXPECT_EQ(gpio->Changes(), Pulse(1000));
}

TEST_F(VideoDecoderTest, ShutDownBeforeAnyInitDoesNothing) {
    AddGpio();
    AddBus(bus);
    VideoDecoderShutdown();
    EXPECT_TRUE(gpio->Changes().empty());
    EXPECT_EQ(clock.TickCount(), 1000u);
    EXPECT_EQ(bus->Calls(), 0);
}

}  // namespace
