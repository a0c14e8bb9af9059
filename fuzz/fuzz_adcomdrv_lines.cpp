// The Adcom receiver's receive path: the line cutter, the prompt and the line parser, fed in the
// pieces the input chooses, with sends in between.
#include <cstddef>
#include <cstdint>

#include "drivers/adcomdrv/adcomgfr.h"
#include "fuzz/fuzzinput.h"
#include "varkel/plugins/systemcomponentdef.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static CSystemComponentDef def(CAdcomGFR::kType, "Adcom", "", 0, 0);
    CAdcomGFR receiver(&def);
    receiver.SetTraceOn(0);
    receiver.SetActiveSource(receiver.Zone(1), receiver.Source(2));
    ForEachChunk(data, size, [&](const std::uint8_t* piece, std::size_t n) {
        receiver.ProcessIncomingData(piece, static_cast<int>(n));
        if (receiver.HasCommand()) receiver.ProcessCommand();
    });
    receiver.OnComponentIdle();
    return 0;
}
