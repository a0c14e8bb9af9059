// The Infinity interface's line cutter and answer parser, with two zones of system 1 in the
// house: answers for other zones make thermostats as discovery does, and the lines they queue go
// out on the line unanswered. The input's pieces (see ForEachChunk) are what the module sends.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzzcore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static FuzzCore* core = new FuzzCore(QM_FUZZ_PLUGIN, 32,
                                         R"({ "name": "Living", "type": 2008, "link": "Link", "address": 257 },
                                            { "name": "Upstairs", "type": 2008, "link": "Link", "address": 258 })");
    core->Feed(data, size);
    return 0;
}
