// A HID device's report descriptor, as the device hands it over, read for its report lengths.
#include <cstddef>
#include <cstdint>

#include "platform/hidreportdescriptor.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const platform::HidReportLengths lengths = platform::ReportLengthsFromDescriptor(data, size);
    if (lengths.input < 0 || lengths.output < 0) __builtin_trap();
    platform::DescriptorNumbersReports(data, size);
    return 0;
}
