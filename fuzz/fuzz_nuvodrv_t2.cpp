// The Nuvo T2 box's line framing, with an XM tuner as A and an AM/FM/Sirius tuner as B taking
// the lines.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzzcore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static FuzzCore* core = new FuzzCore(QM_FUZZ_PLUGIN, 34,
                                         R"({ "name": "XM", "type": 11022, "link": "Link", "address": 1 },
                                            { "name": "SIR", "type": 11047, "link": "Link", "address": 2 })");
    core->Feed(data, size);
    return 0;
}
