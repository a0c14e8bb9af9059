// The 7100's receive path: the FF frame cutter and the replies it hands on, fed in the pieces the
// input chooses with sends in between, while a source selection, a volume and a tone step are under way.
#include <cstddef>
#include <cstdint>

#include "drivers/parasounddrv/parasound7100.h"
#include "fuzz/fuzzinput.h"
#include "varkel/plugins/systemcomponentdef.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static CSystemComponentDef def(CParasound7100::kType, "Parasound New Classic 7100", "", 0, 0);
    CParasound7100 controller(&def);
    controller.SetTraceOn(0);
    controller.SetActiveSource(controller.Zone(0), controller.Source(1));
    controller.SetZoneVolume(controller.Zone(1), 30);
    controller.AdjustSound(controller.Zone(0), 0, 80);
    ForEachChunk(data, size, [&](const std::uint8_t* piece, std::size_t n) {
        controller.ProcessIncomingData(piece, static_cast<int>(n));
        if (controller.HasCommand()) controller.ProcessCommand();
    });
    controller.OnComponentIdle();
    return 0;
}
