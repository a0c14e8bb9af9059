// The Sherbourn link's receive path (messages cut at the next start byte) and the PT-7010A's
// reply parser behind it, with the internal tuner linked so that its reports are applied too.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzzcore.h"
#include "varkel/audio/audiotuner.h"
#include "varkel/audio/audiozonectlr.h"
#include "varkel/system/system.h"

namespace {

FuzzCore* MakeCore() {
    auto* core = new FuzzCore(QM_FUZZ_PLUGIN, 18,
                              R"({ "name": "PT", "type": 10009, "link": "Link",
                                   "sources": [ { "name": "InternalTuner" }, { "name": "CD" } ] },
                                 { "name": "Tuner", "type": 11008 })");
    CSystem* system = CSystem::Instance();
    auto* pt = dynamic_cast<CAudioZoneCtlr*>(system->ComponentByName("PT"));
    auto* tuner = dynamic_cast<CAudioTuner*>(system->ComponentByName("Tuner"));
    if (pt && tuner) {
        tuner->TunerOn();
        pt->Source(0)->SetSysCompID(tuner->ID());
        pt->NotifySourceConfigChanged(pt->Source(0));
    }
    return core;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static FuzzCore* core = MakeCore();
    core->Feed(data, size);
    return 0;
}
