// The receiver tuners' report handler: every line of the input (cut at CR) goes to a tuner of
// each kind, with its device presets in use, as the receiver hands it on, with a NUL in the CR's
// place; the idle pass follows.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "drivers/denondrv/denonavrtuner.h"
#include "fuzz/fuzzroot.h"
#include "varkel/systemcomponentdef.h"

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
        std::size_t at = 0;
        while (at < size) {
            const void* cr = std::memchr(data + at, '\r', size - at);
            const std::size_t end = cr ? static_cast<std::size_t>(static_cast<const std::uint8_t*>(cr) - data) : size;
            std::vector<char> line(data + at, data + end);
            line.push_back('\0');
            tuner.ProcessReply(line.data(), static_cast<int>(line.size()));
            at = end + 1;
        }
        tuner.OnComponentIdle();
    }
    return 0;
}
