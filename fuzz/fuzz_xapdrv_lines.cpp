// The XAP400 bus's line cutter and reply parser, with an input gain controller (channels 1 and
// 2), an output mute controller (channel 1) and a phone line (channel 4) on it. The input's
// pieces (see ForEachChunk) are what the mixer sends.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzzcore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static FuzzCore* core = new FuzzCore(QM_FUZZ_PLUGIN, 48,
                                         R"({ "name": "Gains", "type": 16007, "link": "Link", "config": [ 0 ],
                                              "points": [ { "name": "Lobby", "id": 1 }, { "name": "Stage", "id": 2 } ] },
                                            { "name": "Mutes", "type": 16007, "link": "Link", "config": [ 12 ], "points": [ { "name": "Out", "id": 1 } ] },
                                            { "name": "Phone", "type": 16007, "link": "Link", "config": [ 13 ], "points": [ { "name": "Line", "id": 4 } ] })");
    core->Feed(data, size);
    return 0;
}
