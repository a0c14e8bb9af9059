#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

// USB HID devices (the powerline interfaces on USB). Reports are counted as the controller's
// drivers count them: byte 0 is the report number (0 for a device without numbered reports), the
// report's data follows. A device is found by its USB vendor id, or by the device file the house
// names; tests register simulated devices (simulatedhiddevice.h) that are found first.
namespace platform {

struct HidReportLengths {
    int input = 0;   // an input report with its report number byte; 0: the device sends none
    int output = 0;  // likewise for output reports
};

class HidDevice {
public:
    virtual ~HidDevice() = default;
    virtual HidReportLengths ReportLengths() const = 0;
    // One output report, report number first; false when the device did not take it (pulled).
    virtual bool Write(const std::uint8_t* report, std::size_t n) = 0;
    // One input report within waitMs on the process clock, report number first: its length; 0
    // when none came in time (the read is given up); -1 when the device failed, the system error
    // code in *error.
    virtual int Read(std::uint8_t* buffer, std::size_t n, std::uint32_t waitMs, int* error) = 0;
};

// The device file at path when one is given, else the first device of the vendor. Null, and the
// reason in *error, when there is none or it does not open.
std::unique_ptr<HidDevice> OpenHidDevice(std::uint16_t vendorId, const std::string& path, std::string* error);

}  // namespace platform
