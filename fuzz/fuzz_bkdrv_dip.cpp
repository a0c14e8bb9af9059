// The B&K DIP link's receive path (messages cut at ")", checksums checked) with the CT610 and
// its internal tuner reading every message.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzzcore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static FuzzCore* core = new FuzzCore(QM_FUZZ_PLUGIN, 11,
                                         R"({ "name": "Tuner", "type": 11003 },
                                            { "name": "CT", "type": 10002, "link": "Link",
                                              "sources": [ { "name": "FM/AM Internal Tuner", "component": "Tuner" } ] })");
    core->Feed(data, size);
    return 0;
}
