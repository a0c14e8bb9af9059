// The RCS network's line cutter and status-line parser, with a TR16 at address 12 and a TR40 at
// 5 on it: the lines the thermostats' reports make them queue go out unanswered. The input's
// pieces (see ForEachChunk) are what the thermostats send.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzzcore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static FuzzCore* core = new FuzzCore(QM_FUZZ_PLUGIN, 6,
                                         R"({ "name": "Hall", "type": 2004, "link": "Link", "address": 12 },
                                            { "name": "Den", "type": 2005, "link": "Link", "address": 5 })");
    core->Feed(data, size);
    return 0;
}
