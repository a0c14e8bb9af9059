// The Polk XRt12's lines as the line brings them, in chunks the input chooses: the line cutter
// and the labelled lines with their value lines.
#include <cstddef>
#include <cstdint>

#include "drivers/satraddrv/polkxrt12.h"
#include "fuzz/fuzzinput.h"
#include "varkel/plugins/systemcomponentdef.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static CSystemComponentDef def(CPolkXRT12::kType, "Polk Audio XM Reference Tuner - XRt12", "", 0, 0);
    CPolkXRT12 tuner(&def);
    tuner.SetTraceOn(0);
    tuner.TuneTo(7, 0, nullptr);
    ForEachChunk(data, size, [&](const std::uint8_t* chunk, std::size_t n) {
        tuner.ProcessIncomingData(chunk, static_cast<int>(n));
        if (tuner.HasCommand()) tuner.ProcessCommand();
    });
    tuner.OnComponentIdle();
    return 0;
}
