// The Olevia display's state reader: answers behind unknown bytes, in pieces and overflowing,
// fed in chunks as the state loop's reads deliver them.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "drivers/oleviadrv/oleviastate.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    COleviaStateReader reader;
    // The first byte cuts the rest into chunks of that many bytes (at least one).
    const std::size_t chunk = size ? data[0] + 1 : 1;
    for (std::size_t at = 1; at < size; at += chunk) {
        if (reader.Take(data + at, static_cast<int>(std::min(chunk, size - at))) == COleviaStateReader::kOverflow)
            reader = COleviaStateReader();
    }
    return 0;
}
