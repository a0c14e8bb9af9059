// The radio directory's answers as the SHOUTcast service reads them: a genre list as JSON and a
// genre's stations as XML, with and without the membership marker.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "drivers/netaudiodrv/shoutcastanswers.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 1 << 16) return 0;
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    std::vector<CShoutcastData::CEntry> entries;
    ParseShoutcastGenres(body, 0x2000000, &entries);
    for (const CShoutcastData::CEntry& entry : entries)
        if (entry.id < 0x2000000 || entry.id > 0x2ffffff) __builtin_trap();
    for (const char* marker : {"", "SHOUTcast.com", "-"}) {
        entries.clear();
        ParseShoutcastStations(body, marker, 0x4000000, &entries);
        for (const CShoutcastData::CEntry& entry : entries)
            if (entry.id < 0x4000000 || entry.id > 0x4ffffff) __builtin_trap();
    }
    return 0;
}
