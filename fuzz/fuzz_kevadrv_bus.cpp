// The KEVA bus frame cutter, with a zone controller and a video switcher taking the frames.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzzcore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static FuzzCore* core = new FuzzCore(QM_FUZZ_PLUGIN, 14, R"({ "name": "R47", "type": 10005, "link": "Link" }, { "name": "K9", "type": 10099, "link": "Link" })");
    core->Feed(data, size);
    return 0;
}
