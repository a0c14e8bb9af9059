// The Zhd's and the Z-tuner's receive paths: the "*" ... CR cutter and the input reports and
// status lines it hands on, both fed the same pieces the input chooses, with sends in between.
#include <cstddef>
#include <cstdint>

#include "drivers/parasounddrv/parasoundz2tuner.h"
#include "drivers/parasounddrv/parasoundzhd.h"
#include "fuzz/fuzzinput.h"
#include "varkel/plugins/systemcomponentdef.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static CSystemComponentDef zhdDef(CParasoundZhd::kType, "Parasound Zhd", "", 0, 0);
    static CSystemComponentDef tunerDef(CParasoundZ2Tuner::kType, "Parasound Ztuner v.2 Tuner", "", 0, 0);
    CParasoundZhd zhd(&zhdDef);
    zhd.SetTraceOn(0);
    CParasoundZ2Tuner tuner(&tunerDef);
    tuner.SetTraceOn(0);
    zhd.SetActiveSource(zhd.Zone(0), zhd.Source(2));
    tuner.TunerOn();
    ForEachChunk(data, size, [&](const std::uint8_t* piece, std::size_t n) {
        zhd.ProcessIncomingData(piece, static_cast<int>(n));
        tuner.ProcessIncomingData(piece, static_cast<int>(n));
        if (zhd.HasCommand()) zhd.ProcessCommand();
        if (tuner.HasCommand()) tuner.ProcessCommand();
    });
    tuner.TuneTo(tuner.IsBandAM() ? 10100 : 1011, 0, nullptr);
    return 0;
}
