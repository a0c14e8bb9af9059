// The ELK M1 panel's packet cutter and report parsers, the panel having learned its areas and
// zones first (fuzz/elkpanel.h): the commands the reports make it queue go out unanswered. The
// input's pieces (see ForEachChunk) are what the panel sends.
#include <cstddef>
#include <cstdint>

#include "fuzz/elkpanel.h"
#include "fuzz/fuzzinput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static FuzzCore* core = LearnedELKPanel(QM_FUZZ_PLUGIN);
    CDeviceInterface* panel = ELKPanelPort(*core);
    ForEachChunk(data, size, [&](const std::uint8_t* piece, std::size_t n) { panel->ProcessIncomingData(piece, static_cast<int>(n)); });
    core->Passes();
    return 0;
}
