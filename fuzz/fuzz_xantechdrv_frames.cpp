// The HD44C switch's receive path, as its own port: answer frames in the pieces the input
// chooses, with routes, zone power and queries queued and sent in between.
#include <cstddef>
#include <cstdint>

#include "drivers/xantechdrv/xantechHD44.h"
#include "fuzz/fuzzinput.h"
#include "varkel/plugins/systemcomponentdef.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static CSystemComponentDef def(CXantechHD44::kTypes[3], "Xantech HD44C (16 Zones)", "", 0, 0);
    CXantechHD44 xantech(&def);
    xantech.SetTraceOn(0);
    xantech.Source(1)->SetInputConfigured(1);
    int step = 0;
    ForEachChunk(data, size, [&](const std::uint8_t* piece, std::size_t n) {
        CAudioZone* zone = xantech.Zone(step % xantech.NZones());
        switch (step++ % 4) {
            case 0: xantech.SetActiveSource(zone, xantech.Source(step % CXantechHD44::kInputs)); break;
            case 1: xantech.ZoneCommand(zone, CAudioZoneCtlr::kCmdZoneOff, 0, 0); break;
            case 2: xantech.ExecuteGlobalCommand(step % 3); break;
            default: xantech.ClientActivatedZone(zone); break;
        }
        if (xantech.HasCommand()) xantech.ProcessCommand();
        xantech.ProcessIncomingData(piece, static_cast<int>(n));
    });
    return 0;
}
