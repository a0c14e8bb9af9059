// The GEM-X255 panel's receive path: the descrambler and the frame and status-message scanner
// over the input's pieces (see ForEachChunk) as the line delivered them, and each piece that
// scans as a frame then decoded as the answer to the request it names: a memory block at its
// address (the last block rebuilds the zones and partitions from the image), a formatted status
// of its kind, or the event log's pointer and blocks with their replay.
#include <cstddef>
#include <cstdint>

#include "drivers/napcodrv/napcocontroller.h"
#include "drivers/napcodrv/napcoframe.h"
#include "fuzz/fuzzinput.h"
#include "fuzz/keptstate.h"

namespace {

CNapcoController* Panel() {
    auto* panel = new CNapcoController(nullptr);
    panel->OnComponentInit();
    return panel;
}

}  // namespace

// The panel lives from one input to the next, as on a line that stays open (see keptstate.h).
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) { return KeepStateBetweenInputs(argc, argv); }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static CNapcoController* panel = Panel();
    ForEachChunk(data, size, [&](const std::uint8_t* piece, std::size_t n) {
        panel->ProcessIncomingData(piece, static_cast<int>(n));
        const CNapcoScan scan = ScanNapcoFrame(piece, static_cast<int>(n));
        if (scan.result != CNapcoScan::kFrame) return;
        const CNapcoFrame request{scan.frame.cmd, scan.frame.n, scan.frame.p, {}};
        panel->HandleFrame(scan.frame, &request);
    });
    return 0;
}
