// The Nexus link's line framing, with the C-6, an AM/FM tuner and an XM tuner taking the lines.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzzcore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static FuzzCore* core = new FuzzCore(QM_FUZZ_PLUGIN, 36,
                                         R"({ "name": "C6", "type": 10039, "link": "Link" },
                                            { "name": "FM", "type": 11026, "link": "Link" },
                                            { "name": "XM", "type": 11027, "link": "Link" })");
    core->Feed(data, size);
    return 0;
}
