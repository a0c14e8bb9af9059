// The GEM-X255 panel's replies for the Napco target: scrambled frames and status messages.
#include <string>
#include <vector>

#include "drivers/napcodrv/sim/gemx255simulator.h"
#include "fuzz/seeds.h"

void WriteNapcoSeeds(const std::filesystem::path& root) {
    using qmtest::GemX255Simulator;
    std::vector<std::uint8_t> block(128, ' ');
    block[40] = 0x07;
    const std::string last = GemX255Simulator::Frame(0x86, 4, {0x4F, 0x80, 0, 0}, block);
    WriteSeed(root, "napcodrv_frames", "memory",
              LengthLedPieces({GemX255Simulator::Frame(0x86, 4, {0x04, 0xB4, 0, 0}, block), last.substr(0, 60), last.substr(60)}));
    WriteSeed(root, "napcodrv_frames", "status",
              LengthLedPieces({GemX255Simulator::Frame(0x33, 57, {0, 7, 0, 0}, std::vector<std::uint8_t>(12, 0xA5)),
                               std::string{1, 6, 1, static_cast<char>(193), 1, 0} + GemX255Simulator::Frame(0x86, 57, {0, 8, 0, 0}, {0x01}),
                               GemX255Simulator::Frame(0x86, 64, {0, 0, 1, 0}, {})}));
    std::vector<std::uint8_t> entries(128, 0);
    entries[0] = 1, entries[5] = 72, entries[10] = 1, entries[15] = 128;
    WriteSeed(root, "napcodrv_frames", "log",
              LengthLedPieces({GemX255Simulator::Frame(0x86, 50, {31, 0xFC, 0, 0}, {2, 0, 2, 0}),
                               GemX255Simulator::Frame(0x86, 50, {0, 0, 4, 0xFF}, entries), std::string(20, '\x86')}));
}
