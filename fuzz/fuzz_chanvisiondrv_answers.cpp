// The P-1420 switcher's receive path, as its own port: the answers in the pieces the input
// chooses, with selections sent in between.
#include <cstddef>
#include <cstdint>

#include "drivers/chanvisiondrv/chanvision.h"
#include "fuzz/fuzzinput.h"
#include "varkel/plugins/systemcomponentdef.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static CSystemComponentDef def(CChannelVision::kType, "Channel Vision P-1420", "", 0, 0);
    CChannelVision switcher(&def);
    switcher.SetTraceOn(0);
    int output = 0;
    ForEachChunk(data, size, [&](const std::uint8_t* piece, std::size_t n) {
        switcher.SetActiveSource(switcher.Zone(output % 4), switcher.Source(output % 6));
        ++output;
        switcher.ProcessIncomingData(piece, static_cast<int>(n));
        while (switcher.HasCommand()) switcher.ProcessCommand();
    });
    return 0;
}
