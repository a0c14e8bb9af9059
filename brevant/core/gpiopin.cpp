#include "brevant/core/gpiopin.h"

#include <cstdint>

std::shared_ptr<platform::DeviceFile> OpenGpio() { return platform::OpenDeviceFile("GIO1:"); }

int SetGpioPin(platform::DeviceFile* handle, int pin, int level) {
    if (!handle) return 0;
    platform::GpioRequest request{static_cast<std::uint32_t>(pin), 1, static_cast<std::uint32_t>(level)};
    std::size_t returned = 0;
    return handle->IoControl(platform::kGpioSetPinCode, &request, sizeof request, nullptr, 0, &returned) ? 1 : 0;
}
