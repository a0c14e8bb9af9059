// The Marantz link's frames on a serial line, bytes as they arrive, handed to every component on
// it: a receiver, its internal HD and XM tuners and an ST7001 XM tuner.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzzcore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static FuzzCore* core = new FuzzCore(QM_FUZZ_PLUGIN, 19, R"({ "name": "Receiver", "type": 10110, "link": "Link" },
        { "name": "HD", "type": 11065, "link": "Link" }, { "name": "XM", "type": 11060, "link": "Link" },
        { "name": "ST", "type": 11025, "link": "Link" })");
    core->Feed(data, size);
    return 0;
}
