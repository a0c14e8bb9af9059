// The receiver tuners' report handler: every line of the input (cut at CR) goes to a tuner of
// each kind, with its device presets in use, as the receiver hands it on, with a NUL in the CR's
// place; the idle pass follows.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "drivers/denondrv/denonavrtuner.h"
#include "fuzz/fuzzinput.h"
#include "fuzz/fuzzroot.h"
#include "varkel/plugins/systemcomponentdef.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzRoot();
    static std::vector<std::unique_ptr<CSystemComponentDef>> defs = [] {
        std::vector<std::unique_ptr<CSystemComponentDef>> made;
        for (int type : {11007, 11033, 11034, 11039, 11058, 11066, 11067})
            made.push_back(std::make_unique<CSystemComponentDef>(type, "Tuner", "", 0, 0));
        return made;
    }();
    for (const auto& def : defs) {
        CDenonAVRTuner tuner(def.get());
        tuner.SetConfigDropList(CDenonAVRTuner::kPresets);
        tuner.TunerOn();
        ForEachLine(data, size, [&](const char* line, int length) { tuner.ProcessReply(line, length); });
        tuner.OnComponentIdle();
    }
    return 0;
}
