// The AVP700's and DV29's answers as their ports bring them, in chunks of any size, and the
// AVP700 tuner's frequency answers; the first byte picks the chunk size and which device reads them.
#include <cstddef>
#include <cstdint>

#include "drivers/arcamdrv/arcamAVP700.h"
#include "drivers/arcamdrv/arcamAVP700Tuner.h"
#include "drivers/arcamdrv/arcamDVD.h"
#include "fuzz/keptstate.h"
#include "varkel/plugins/systemcomponentdef.h"

namespace {

template <typename Port>
void Feed(Port& port, const std::uint8_t* data, std::size_t size, int chunk) {
    for (std::size_t at = 0; at < size; at += static_cast<std::size_t>(chunk)) {
        const int n = static_cast<int>(size - at < static_cast<std::size_t>(chunk) ? size - at : chunk);
        port.ProcessIncomingData(data + at, n);
    }
}

}  // namespace

// The audio server keeps the tab of each installed AVP700's main zone, as a controller's does (see
// keptstate.h).
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) { return KeepStateBetweenInputs(argc, argv); }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (!size) return 0;
    const int chunk = data[0] % 64 + 1;
    if (data[0] & 0x80) {
        static CSystemComponentDef def(18006, "Arcam DV29", "", 0, 0);
        CArcamDVD dvd(&def);
        dvd.SetTraceOn(0);
        Feed(dvd, data + 1, size - 1, chunk);
        dvd.ExecuteCommand(1892, 0);
        dvd.ExecuteCommand(1872, 0);
        return 0;
    }
    static CSystemComponentDef def(10015, "ARCAM AVP700", "", 0, 0);
    static CSystemComponentDef tunerDef(11010, "Arcam Internal AM/FM Tuner", "", 0, 0);
    CArcamAVP700Tuner tuner(&tunerDef);
    CArcamAVP700 avp(&def);
    avp.SetTraceOn(0);
    tuner.SetTraceOn(0);
    avp.Install();
    Feed(avp, data + 1, size - 1, chunk);
    avp.OnComponentIdle();
    tuner.ParseTunerReply(data + 1, static_cast<int>(size - 1));
    // Taken out of the house again, as the core does before it drops a component, so that the
    // event server keeps no zones of the inputs before.
    avp.UnInstall();
    return 0;
}
