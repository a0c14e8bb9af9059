// Writes what the Sony devices put on their lines, to start the Sony fuzzers from:
//   fuzz_sony_seeds <folder>  (writes <folder>/sony400/* and <folder>/sonycav/*)
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "drivers/sonydrv/sim/sony400sim.h"
#include "drivers/sonydrv/sim/sonycavsim.h"

namespace {

void Write(const std::filesystem::path& folder, const std::vector<std::string>& seeds) {
    std::filesystem::create_directories(folder);
    for (std::size_t i = 0; i < seeds.size(); ++i)
        std::ofstream(folder / ("seed" + std::to_string(i)), std::ios::binary) << std::string(1, '\x07') + seeds[i];
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    const std::filesystem::path out = argv[1];
    qmtest::Sony400Simulator changer;
    changer.slots[4] = {true, "Harbour Lights", {{1530, 12010}, {7}}, 1};
    changer.slots[81].loaded = true;
    std::string chapters;
    for (const std::string& packet : changer.ChapterPackets(5)) chapters += packet;
    Write(out / "sony400", {"\xFD", "\xFE", changer.StatusPacket(), changer.PresencePacket(1), changer.TextPacket(5),
                            chapters, qmtest::Sony400Simulator::Packet(0x8A, {0x00, 0x05, 0x03})});
    qmtest::SonyCAVSimulator receiver;
    receiver.zones[1] = {3, -20, true, false, 4};
    std::string shortStatus = receiver.StatusFrame(2);
    receiver.shortStatus = true;
    shortStatus = receiver.StatusFrame(2) + shortStatus;
    Write(out / "sonycav", {receiver.StatusFrame(1), shortStatus, qmtest::SonyCAVSimulator::TextFrame(1, 2, "JAZZ FM")});
    return 0;
}
