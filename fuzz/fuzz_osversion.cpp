// The panel's OS version file, read into lines and an installed version, which is packed and
// compared as the tablet monitor does.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "tessel/osversion.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const VersionFile file = ReadVersionFile({reinterpret_cast<const char*>(data), size});
    for (const std::string& line : file.lines) (void)PackOsVersion(line);
    (void)(PackOsVersion(kWantedOsVersion) > PackOsVersion(file.installed));
    return 0;
}
