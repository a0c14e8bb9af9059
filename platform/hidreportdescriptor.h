#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/hiddevice.h"

namespace platform {

// The longest input and output report a HID report descriptor declares, each with its report
// number byte. A descriptor cut short counts what it holds up to there.
HidReportLengths ReportLengthsFromDescriptor(const std::uint8_t* bytes, std::size_t n);

// Whether the descriptor gives its reports numbers (a Report ID item).
bool DescriptorNumbersReports(const std::uint8_t* bytes, std::size_t n);

}  // namespace platform
