// The Samsung camera network's framer and report handler, with the dome camera 5 and the zoom-only
// camera 6 on it: reports, other commands, unknown ids and garbage between and inside frames; the
// position requests they make queue go out unanswered. The input's pieces (see ForEachChunk) are
// what the cameras send.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzzcore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static FuzzCore* core = new FuzzCore(QM_FUZZ_PLUGIN, 40,
                                         R"({ "name": "Dome", "type": 20000, "link": "Link", "address": 5 },
                                            { "name": "Zoom", "type": 20001, "link": "Link", "address": 6 })");
    core->Feed(data, size);
    return 0;
}
