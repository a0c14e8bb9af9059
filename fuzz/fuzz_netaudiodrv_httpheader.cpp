// A provider's web answer as the internet audio services' stream threads read its header.
#include <cstddef>
#include <cstdint>
#include <string>

#include "drivers/netaudiodrv/internetaudioservice.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 1 << 16) return 0;
    const std::string response(reinterpret_cast<const char*>(data), size);
    int header = -1, content = -1;
    try {
        if (CInternetAudioService::ParseHTTPResponseHeader(response.c_str(), &header, &content) &&
            (header < 4 || static_cast<std::size_t>(header) > response.size() || content < 0))
            __builtin_trap();
    } catch (CQMString&) {
    }
    return 0;
}
