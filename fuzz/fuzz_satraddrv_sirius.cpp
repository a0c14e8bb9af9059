// The Sirius module's SSP frames as the line brings them, in chunks the input chooses: framing,
// acknowledgements, responses, channel information and program data, with sends in between.
#include <cstddef>
#include <cstdint>

#include "drivers/satraddrv/siriustuner.h"
#include "fuzz/fuzzinput.h"
#include "varkel/plugins/systemcomponentdef.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static CSystemComponentDef def(CSiriusTuner::kType, "Sirius SCH2P Tuner", "", 0, 0);
    CSiriusTuner tuner(&def);
    tuner.SetTraceOn(0);
    tuner.TunerOn();
    ForEachChunk(data, size, [&](const std::uint8_t* chunk, std::size_t n) {
        tuner.ProcessIncomingData(chunk, static_cast<int>(n));
        if (tuner.HasCommand()) tuner.ProcessCommand();
    });
    tuner.OnComponentIdle();
    return 0;
}
