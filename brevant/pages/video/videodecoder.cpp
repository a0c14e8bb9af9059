/*
 * Resets the decoder chip and writes its set-up registers over I2C. VideoDecoderInit and
 * VideoDecoderShutdown share the bus handle in g_i2c: a repeated init reuses it, and shutdown
 * drops it before the last reset pulse.
 */
#include "brevant/pages/video/videodecoder.h"

#include <cstdint>

#include "brevant/core/gpiopin.h"
#include "brevant/core/hardwarekeys.h"
#include "platform/clock.h"

namespace {

constexpr int kResetPin = 136;
constexpr std::uint32_t kResetHalfPulseMs = 50;
constexpr int kChipAddress = 0x5C;

struct RegisterValue {
    int reg;
    std::uint8_t value;
};
constexpr RegisterValue kSetUp[] = {{3, 0x2D}, {0x0D, 0x40}, {0x0F, 0x02}};

std::shared_ptr<platform::DeviceFile> g_i2c;

}  // namespace

std::shared_ptr<platform::DeviceFile> OpenI2C(std::string_view name) { return platform::OpenDeviceFile(name); }

int PulseVideoDecoderReset() {
    std::shared_ptr<platform::DeviceFile> gpio = OpenGpio();
    if (!gpio) return 0;
    // Low for 50 ms, then high for 50 ms: the caller is blocked for 100 ms in all.
    SetGpioPin(gpio.get(), kResetPin, 0);
    platform::Sleep(kResetHalfPulseMs);
    SetGpioPin(gpio.get(), kResetPin, 1);
    platform::Sleep(kResetHalfPulseMs);
    return 1;
}

int VideoDecoderInit() {
    // The result is not used: set-up goes on without the pulse, and only the bus decides what is
    // returned.
    PulseVideoDecoderReset();
    if (!g_i2c) g_i2c = OpenI2C("I2C1:");
    if (!g_i2c) return 0;
    // The chip's answers are not needed; the reads around each write are part of its set-up.
    for (const RegisterValue& r : kSetUp) {
        std::uint8_t value = 0;
        I2CReadRegister(g_i2c.get(), kChipAddress, r.reg, &value, 1);
        I2CWriteRegister(g_i2c.get(), kChipAddress, r.reg, r.value, 1);
        I2CReadRegister(g_i2c.get(), kChipAddress, r.reg, &value, 1);
    }
    return 1;
}

void VideoDecoderShutdown() {
    // A second shutdown finds no handle and leaves the reset line alone.
    if (!g_i2c) return;
    g_i2c.reset();
    PulseVideoDecoderReset();
}
