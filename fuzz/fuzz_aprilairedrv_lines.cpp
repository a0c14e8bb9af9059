// The Aprilaire network's line cutter and answer parser, with an 8800 at address 3 and an 8870
// at 12 on it: the lines the answers make them queue go out unanswered. The input's pieces (see
// ForEachChunk) are what the thermostats send.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzzcore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static FuzzCore* core = new FuzzCore(QM_FUZZ_PLUGIN, 1,
                                         R"({ "name": "Hall", "type": 2016, "link": "Link", "address": 3 },
                                            { "name": "Den", "type": 2001, "link": "Link", "address": 12 })");
    core->Feed(data, size);
    return 0;
}
