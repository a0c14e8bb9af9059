// The RNET link's receive path (messages cut from F0 to F7, escapes undone) and every reader
// behind it: the zone controllers' replies, reports, events and menus, the tuners' and the
// peripheral's display texts.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzzcore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static FuzzCore core(QM_FUZZ_PLUGIN, 8,
                         R"({ "name": "CAV", "type": 10001, "link": "Link", "address": 1 },
                            { "name": "E5", "type": 10083, "link": "Link", "address": 2 },
                            { "name": "XM", "type": 11002, "link": "Link", "address": 1 },
                            { "name": "FM", "type": 11016, "link": "Link", "address": 2 },
                            { "name": "Sirius", "type": 11019, "link": "Link", "address": 3 },
                            { "name": "Periph", "type": 13001, "link": "Link", "address": 4 })");
    core.Feed(data, size);
    return 0;
}
