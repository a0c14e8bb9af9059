// What a ComfortZone II master puts on the line, for the bus target: answers with rows, short
// answers, noise and a frame cut short.
#include <cstdint>
#include <vector>

#include "drivers/carrierdrv/sim/comfortzoneframe.h"
#include "fuzz/seeds.h"

namespace {

using qmtest::ComfortZoneFrame;
using Bytes = std::vector<std::uint8_t>;

// Writes five inputs from frames that ComfortZoneFrame builds, so the seeds hold only the data
// bytes and addressing. Joined puts frames end to end with nothing between them, which leaves
// finding the boundaries to the reader. The first four inputs are raw line traffic; the last adds
// a request number and a length before each frame. The clock, temperature and schedule frames are
// shared between inputs.
Bytes Joined(std::initializer_list<Bytes> frames) {
    Bytes joined;
    for (const Bytes& frame : frames) joined.insert(joined.end(), frame.begin(), frame.end());
    return joined;
}

}  // namespace

void WriteCZIISeeds(const std::filesystem::path& root) {
    const Bytes clock = ComfortZoneFrame::FromMaster(ComfortZoneFrame::kAnswer, 1, 18, {3, 14, 5, 0});
    const Bytes temperatures = ComfortZoneFrame::FromMaster(ComfortZoneFrame::kAnswer, 1, 24, {70, 68, 0, 0, 0, 0, 0, 0, 0xFF, 0xF0});
    const Bytes schedule = ComfortZoneFrame::FromMaster(ComfortZoneFrame::kAnswer, 10, 9, {6, 8, 18, 22, 0, 0, 0, 0, 68, 62, 68, 62, 78, 85, 78, 82});
    WriteSeed(root, "carrierdrv_czii", "status", Joined({clock, temperatures, schedule}));
    // The rows differ in length, from 5 data bytes to 16. Bytes(16, 72) needs its parentheses:
    // with braces it would be the two bytes 16 and 72.
    WriteSeed(root, "carrierdrv_czii", "rows",
              Joined({ComfortZoneFrame::FromMaster(ComfortZoneFrame::kAnswer, 1, 2, {4, 3, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0}),
                      ComfortZoneFrame::FromMaster(ComfortZoneFrame::kAnswer, 1, 12, {0, 2, 2, 0, 1, 0, 1, 2, 0, 4, 0, 0, 0, 0}),
                      ComfortZoneFrame::FromMaster(ComfortZoneFrame::kAnswer, 1, 16, Bytes(16, 72)),
                      ComfortZoneFrame::FromMaster(ComfortZoneFrame::kAnswer, 1, 9, {4, 45, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}),
                      ComfortZoneFrame::FromMaster(ComfortZoneFrame::kAnswer, 1, 7, Bytes(16, 0)),
                      ComfortZoneFrame::FromMaster(ComfortZoneFrame::kAnswer, 1, 5, {1, 2, 3, 4, 5})}));
    // An answer and a reject in the short form, which takes no data bytes.
    WriteSeed(root, "carrierdrv_czii", "short",
              Joined({ComfortZoneFrame::Short(ComfortZoneFrame::kController, 1, ComfortZoneFrame::kAnswer),
                      ComfortZoneFrame::Short(ComfortZoneFrame::kController, 1, ComfortZoneFrame::kReject)}));
    Bytes noisy{0x00, 0x14, 0x00, 0x01};
    // The clock frame loses its last three bytes and the temperatures follow at once. A reader
    // still waiting for those three would take them from the start of the good frame.
    noisy.insert(noisy.end(), clock.begin(), clock.end() - 3);
    noisy.insert(noisy.end(), temperatures.begin(), temperatures.end());
    WriteSeed(root, "carrierdrv_czii", "noise", noisy);
    // For the interface: each answer led by the request it answers (0 status, 1 write, 2 access)
    // and its length.
    const auto led = [](std::uint8_t request, const Bytes& frame) {
        // The length is one byte, so a frame here can have at most 255 bytes.
        Bytes chunk{request, static_cast<std::uint8_t>(frame.size())};
        chunk.insert(chunk.end(), frame.begin(), frame.end());
        return chunk;
    };
    // The last chunk uses request 3, which is outside the three numbers listed above.
    WriteSeed(root, "carrierdrv_czii", "replies",
              Joined({led(0, temperatures), led(0, schedule), led(1, ComfortZoneFrame::Short(ComfortZoneFrame::kController, 1, ComfortZoneFrame::kReject)),
                      led(2, ComfortZoneFrame::FromMaster(ComfortZoneFrame::kAnswer, 1, 2, {4, 3, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0})),
                      led(3, clock)}));
}
