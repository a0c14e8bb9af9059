// A TuneIn station's playlist as its web site answers it, a URL list or a PLS file: it either
// reads or raises its text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "drivers/netaudiodrv/tuneinstationplaylist.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 1 << 16) return 0;
    try {
        ParseStationPlaylist(std::string(reinterpret_cast<const char*>(data), size));
    } catch (const CQMString&) {
    }
    return 0;
}
