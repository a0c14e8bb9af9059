// The B&K DIP link's receive path (messages cut at ")", checksums checked) with the CT610, the AVR
// receiver and their internal tuners reading every message.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzzcore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static FuzzCore* core = new FuzzCore(QM_FUZZ_PLUGIN, 11,
                                         R"({ "name": "Tuner", "type": 11003 },
                                            { "name": "CT", "type": 10002, "link": "Link",
                                              "sources": [ { "name": "FM/AM Internal Tuner", "component": "Tuner" } ] },
                                            { "name": "AVRTuner", "type": 11005 },
                                            { "name": "AVR", "type": 10004, "link": "Link",
                                              "sources": [ { "name": "Internal Tuner", "component": "AVRTuner" } ] })");
    core->Feed(data, size);
    return 0;
}
