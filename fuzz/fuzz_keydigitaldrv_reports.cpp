// The MSW switch's receive path, as its own port: group reports in the pieces the input chooses,
// with routes, outputs off and group requests queued and sent in between.
#include <cstddef>
#include <cstdint>

#include "drivers/keydigitaldrv/keydigital.h"
#include "fuzz/fuzzinput.h"
#include "varkel/plugins/systemcomponentdef.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static CSystemComponentDef def(CKeyDigital::kTypes[1], "Key Digital MSW8x16", "", 0, 0);
    CKeyDigital msw(&def);
    msw.SetTraceOn(0);
    msw.Source(2)->SetInputConfigured(1);
    int step = 0;
    ForEachChunk(data, size, [&](const std::uint8_t* piece, std::size_t n) {
        CAudioZone* zone = msw.Zone(step % msw.NZones());
        switch (step++ % 3) {
            case 0: msw.SetActiveSource(zone, msw.Source(step % CKeyDigital::kInputs)); break;
            case 1: msw.ZoneCommand(zone, CAudioZoneCtlr::kCmdZoneOff, 0, 0); break;
            default: msw.ClientActivatedZone(zone); break;
        }
        if (msw.HasCommand()) msw.ProcessCommand();
        msw.ProcessIncomingData(piece, static_cast<int>(n));
    });
    return 0;
}
