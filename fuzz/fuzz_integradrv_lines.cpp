// The ISCP message reader of the serial Integra link (messages end at EOF), with a receiver taking them.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzzcore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static FuzzCore* core = new FuzzCore(QM_FUZZ_PLUGIN, 12, R"({ "name": "Receiver", "type": 10154, "link": "Link" })");
    core->Feed(data, size);
    return 0;
}
