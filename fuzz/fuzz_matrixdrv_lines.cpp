// The Matrix line's cutter of LF-ended lines, with a 16-zone controller and the tuner on its
// input 1 reading them.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzzcore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static FuzzCore* core = new FuzzCore(QM_FUZZ_PLUGIN, 15, R"({ "name": "Matrix", "type": 10006, "link": "Link",
      "sources": [ { "name": "IN 1", "component": "Tuner" } ] }, { "name": "Tuner", "type": 11006 })");
    core->Feed(data, size);
    return 0;
}
