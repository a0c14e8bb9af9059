// The Tekmar gateway's frames for the frame target, as the gateway sends them.
#include <cstdint>
#include <vector>

#include "fuzz/seeds.h"

namespace {

// A frame of a type, a method number and its data block, summed and stuffed.
std::vector<std::uint8_t> Frame(int type, int number, const std::vector<std::uint8_t>& data) {
    std::vector<std::uint8_t> plain{static_cast<std::uint8_t>(data.size() + 5), 0x06, static_cast<std::uint8_t>(type),
                                    static_cast<std::uint8_t>(number), static_cast<std::uint8_t>(number >> 8), 0, 0};
    plain.insert(plain.end(), data.begin(), data.end());
    unsigned sum = 0;
    for (std::uint8_t byte : plain) sum += byte;
    plain.push_back(static_cast<std::uint8_t>(sum));
    std::vector<std::uint8_t> wire{0xCA};
    for (std::uint8_t byte : plain) {
        if (byte == 0xCA || byte == 0x35 || byte == 0x2F) wire.push_back(0x2F);
        wire.push_back(byte);
    }
    wire.push_back(0x35);
    return wire;
}

}  // namespace

void WriteTekmarSeeds(const std::filesystem::path& root) {
    WriteSeed(root, "tekmardrv_frames", "temperature", Frame(2, 311, {0x05, 0x00, 0xFA, 0x05}));
    WriteSeed(root, "tekmardrv_frames", "setpoint", Frame(2, 319, {0x05, 0x00, 0x07, 0x2C}));
    WriteSeed(root, "tekmardrv_frames", "inventory", Frame(4, 359, {0x35, 0x00}));
    WriteSeed(root, "tekmardrv_frames", "devicetype", Frame(2, 407, {0x2F, 0x00, 0x05, 0x87, 0x01, 0x00}));
    WriteSeed(root, "tekmardrv_frames", "setback", Frame(3, 367, {0xCA}));
    WriteSeed(root, "tekmardrv_frames", "datetime", Frame(2, 423, {0xE2, 0x07, 1, 2, 3, 4, 5}));
}
