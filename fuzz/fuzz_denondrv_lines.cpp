// The Denon reply line cutter on a serial link, bytes as they arrive.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzzcore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static FuzzCore* core = new FuzzCore(QM_FUZZ_PLUGIN, 17, R"({ "name": "Receiver", "type": 10095, "link": "Link" })");
    core->Feed(data, size);
    return 0;
}
