// The HN55 tuner box's line reader over RS-232, with its tuners reading the lines.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzzcore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static FuzzCore* core = new FuzzCore(QM_FUZZ_PLUGIN, 58, R"({ "name": "FM1", "type": 11059, "link": "Link", "address": 1 }, { "name": "FM2", "type": 11070, "link": "Link", "address": 2 }, { "name": "Sat", "type": 11062, "link": "Link", "address": 1 })");
    core->Feed(data, size);
    return 0;
}
