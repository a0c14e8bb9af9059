// The CrossPoint switch's receive path, as its own port: reply lines in the pieces the input
// chooses, with routes, levels and status polls queued and sent in between, so that the lines
// also meet a pending mute status or tie query.
#include <cstddef>
#include <cstdint>

#include "drivers/extrondrv/extron.h"
#include "fuzz/fuzzinput.h"
#include "varkel/plugins/systemcomponentdef.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static CSystemComponentDef def(CExtron::kType, "Extron CrossPoint 300 88HVA", "", 0, 0);
    CExtron extron(&def);
    extron.SetTraceOn(0);
    int step = 0;
    ForEachChunk(data, size, [&](const std::uint8_t* piece, std::size_t n) {
        CAudioZone* zone = extron.Zone(step % CExtron::kOutputs);
        switch (step++ % 4) {
            case 0: extron.SetActiveSource(zone, extron.Source(step % CExtron::kInputs)); break;
            case 1: extron.SetZoneVolume(zone, step * 7 % 101); break;
            case 2: extron.QueueStatusPoll(); break;
            default: extron.ZoneCommand(zone, CExtron::kCmdZoneOff, 0, 0); break;
        }
        // One command goes out, so that its kind is pending for the piece.
        if (extron.HasCommand()) extron.ProcessCommand();
        extron.ProcessIncomingData(piece, static_cast<int>(n));
    });
    return 0;
}
