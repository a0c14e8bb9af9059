// The Panasonic camera's set-up answers and pictures as its simulators make them, and sound parts.
#include <string>

#include "drivers/panacamdrv/sim/panacamerasimulator.h"
#include "fuzz/seeds.h"

namespace {

// A camera's search answer: header, entries, end mark and checksum, as the camera sends it.
std::vector<std::uint8_t> Answer() {
    std::vector<std::uint8_t> bytes(48, 0);
    bytes[1] = 1;
    bytes[5] = 13;
    const auto entry = [&](int tag, std::vector<std::uint8_t> value) {
        bytes.insert(bytes.end(), {static_cast<std::uint8_t>(tag >> 8), static_cast<std::uint8_t>(tag), 0,
                                   static_cast<std::uint8_t>(value.size())});
        bytes.insert(bytes.end(), value.begin(), value.end());
    };
    entry(32, {192, 168, 1, 20});
    entry(33, {255, 255, 255, 0});
    entry(37, {0, 80});
    entry(166, {0x12});
    entry(167, {'S', 'N', '1'});
    entry(168, {'B', 'L', '-', 'C', '1', 'A'});
    bytes[3] = static_cast<std::uint8_t>(bytes.size() - 48);
    bytes.insert(bytes.end(), {0xFF, 0xFF});
    unsigned sum = 1;
    for (std::uint8_t byte : bytes) sum += byte;
    bytes.insert(bytes.end(), {static_cast<std::uint8_t>(sum >> 8), static_cast<std::uint8_t>(sum)});
    return bytes;
}

}  // namespace

void WritePanaCamSeeds(const std::filesystem::path& root) {
    WriteSeed(root, "panacamdrv_setup", "answer", Answer());
    const auto picture = qmtest::PanaCameraSimulator::Picture(2, 64, 48, 9);
    WriteSeed(root, "panacamdrv_setup", "picture", std::string(picture.begin(), picture.end()));
    WriteSeed(root, "panacamdrv_setup", "sound",
              "--mybound\r\nContent-Type: audio/32kadpcm\r\n\r\n" + std::string(100, '\x37') + "--mybound\r\n\r\n\x73--mybound");
}
