#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/hiddevice.h"

// The HID capabilities a driver works with: the report lengths, report number byte included.
struct CUSBCapabilities {
    int nInputReportLength = 0;
    int nOutputReportLength = 0;
};

// A component's USB HID device: opened by the vendor id its driver passes (or at the device file
// the house names), written and read one report at a time, closed. Only the component's own comm
// loop uses it.
class CUSBPort {
public:
    // The device file the house names for the component ("device"); empty: the first device of
    // the driver's vendor.
    void SetDevicePath(const std::string& path) { m_path = path; }
    const std::string& DevicePath() const { return m_path; }

    // Nonzero when the device opened; capabilities are filled from its report descriptor. The
    // flag is the driver's and asks for nothing here.
    int OpenDevice(int vendorId, CUSBCapabilities* capabilities, int flag);
    int IsOpen() const { return m_device ? 1 : 0; }
    // One output report of length bytes; nonzero when the device took it.
    int SendToDevice(const std::uint8_t* report, int length);
    // One input report within waitMs: its length; 0 when none came (the read is cancelled); -1
    // when the read failed, the system error code in *error.
    int ReadFromDevice(std::uint8_t* buffer, int length, std::uint32_t waitMs, int* error);
    void CloseDevice() { m_device.reset(); }
    // Why the last open failed.
    const std::string& LastError() const { return m_error; }

private:
    std::string m_path;
    std::string m_error;
    std::unique_ptr<platform::HidDevice> m_device;
};
