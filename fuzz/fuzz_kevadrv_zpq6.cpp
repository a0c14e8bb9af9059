// The ZPQ6 satellite tuner box's line reader, with its tuners reading the lines.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzzcore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static FuzzCore* core = new FuzzCore(QM_FUZZ_PLUGIN, 25, R"({ "name": "XM1", "type": 11031, "link": "Link", "address": 1 }, { "name": "XM2", "type": 11031, "link": "Link", "address": 2 })");
    core->Feed(data, size);
    return 0;
}
