#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

// Device files of the panel ("I2C1:", "GIO1:", ...): drivers that answer control calls. Here each is
// an object registered under its name by the program or the test that simulates the device.
namespace platform {

class DeviceFile {
public:
    virtual ~DeviceFile() = default;
    // A control call; true on success with the number of output bytes written in *returned.
    virtual bool IoControl(std::uint32_t code, const void* in, std::size_t inSize, void* out, std::size_t outSize,
                           std::size_t* returned) = 0;
};

void RegisterDeviceFile(std::string_view name, std::shared_ptr<DeviceFile> device);
void UnregisterDeviceFile(std::string_view name);
// Null when no device of that name (case ignored) is registered.
std::shared_ptr<DeviceFile> OpenDeviceFile(std::string_view name);

// The control code and request of the I2C bus driver: one request carries one or two transfers
// (2 = write, 1 = read) over a data buffer.
inline constexpr std::uint32_t kI2CTransferCode = 0x222040;
inline constexpr std::int32_t kI2CWrite = 2;
inline constexpr std::int32_t kI2CRead = 1;

struct I2CRequest {
    std::int32_t nTransfers;
    std::int32_t nMode;
    std::int32_t nAddress;  // 7-bit device address in the low byte
    const std::int32_t* pKinds;
    const std::int32_t* pOffsets;
    const std::int32_t* pLengths;
    std::uint8_t* pData;
};

// The control code and 12-byte request of the GPIO driver that sets one pin.
inline constexpr std::uint32_t kGpioSetPinCode = 0x2220A0;

struct GpioRequest {
    std::uint32_t nPin;
    std::uint32_t nOne;  // always 1
    std::uint32_t nLevel;  // 0 low, 1 high
};
static_assert(sizeof(GpioRequest) == 12);

}  // namespace platform
