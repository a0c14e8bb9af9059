// The HNQZ tuner box's frame reader, with two tuners reading the status frames.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzzcore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static FuzzCore* core = new FuzzCore(QM_FUZZ_PLUGIN, 20, R"({ "name": "T1", "type": 11011, "link": "Link", "address": 1 }, { "name": "T2", "type": 11011, "link": "Link", "address": 2 })");
    core->Feed(data, size);
    return 0;
}
