// The Video Storm chain's receive path: reply lines behind any number of prefixes, read by the
// interface (power) and by a CRM84, a CRM88, a CMX88 as controller 1 and a CMX1616A as
// controller 2, with the digital video switch on the chain too.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzzcore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static FuzzCore* core = new FuzzCore(QM_FUZZ_PLUGIN, 26, R"({ "name": "CRM84", "type": 10027, "link": "Link" },
      { "name": "CRM88", "type": 10059, "link": "Link" },
      { "name": "CMX88", "type": 10115, "link": "Link", "address": 1 },
      { "name": "CMX1616A", "type": 10120, "link": "Link", "address": 2 },
      { "name": "Video", "type": 10028, "link": "Link" })");
    core->Feed(data, size);
    return 0;
}
