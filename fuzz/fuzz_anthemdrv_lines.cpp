// The Anthem link's line framing, with the Statement D2 and its tuner taking the lines.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzzcore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static FuzzCore* core = new FuzzCore(QM_FUZZ_PLUGIN, 33,
                                         R"({ "name": "D2", "type": 10035, "link": "Link" },
                                            { "name": "Tuner", "type": 11020, "link": "Link" })");
    core->Feed(data, size);
    return 0;
}
