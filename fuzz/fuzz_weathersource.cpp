// The weather source's answer as the controller reads it into its report.
#include <cstddef>
#include <cstdint>
#include <string>

#include "varkel/panels/weatherreport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string why;
    ReadWeatherReport(std::string(reinterpret_cast<const char*>(data), size), &why);
    return 0;
}
