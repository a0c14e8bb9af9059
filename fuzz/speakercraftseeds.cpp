// Frames of the MZC controller (the first byte picks the flow-control mode and the chunk size).
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/seeds.h"

namespace {

// Builds controller frames in a short and a long form and joins them into three seeds, for zones,
// presets and peripherals. Both forms start with 0x55 and end with a byte that brings the sum of
// the whole frame to zero modulo 256. For the single byte 0x23 the frame is 55 03 23 85, since
// 0x55 + 0x03 + 0x23 is 0x7B and 0x100 - 0x7B is 0x85.
std::string Frame(const std::vector<std::uint8_t>& typeAndData) {
    std::string frame = "\x55";
    frame += static_cast<char>(typeAndData.size() + 2);
    for (const std::uint8_t byte : typeAndData) frame += static_cast<char>(byte);
    unsigned sum = 0;
    for (const char c : frame) sum += static_cast<unsigned char>(c);
    frame += static_cast<char>(0x100 - (sum & 0xFF));
    return frame;
}

// The 16-bit form of the peripherals: length low in byte 1, high in byte 5.
std::string LongFrame(std::uint8_t type, const std::string& rest) {
    // The length counts the six header bytes and the rest, but not the checksum. The menu has 36 +
    // 34 bytes, giving 76, so its high length byte is 0.
    const std::size_t length = 6 + rest.size();
    std::string frame = "\x55";
    frame += static_cast<char>(length & 0xFF);
    frame += static_cast<char>(type);
    frame += '\x30';
    frame += '\0';
    frame += static_cast<char>(length >> 8);
    frame += rest;
    unsigned sum = 0;
    for (const char c : frame) sum += static_cast<unsigned char>(c);
    frame += static_cast<char>(0x100 - (sum & 0xFF));
    return frame;
}

// Zero-terminated texts one after another, given as one literal.
template <std::size_t N>
std::string Texts(const char (&literal)[N]) {
    // N counts the zero the language adds to a literal; N - 1 drops that one and keeps the zeros
    // written inside, including the last text's own.
    return std::string(literal, N - 1);
}

}  // namespace

void WriteSpeakerCraftSeeds(const std::filesystem::path& root) {
    WriteSeed(root, "speakercraftdrv_frames", "zones",
              "\x87" + Frame({0x20, 2, 0, 0x03, 4, 50, 4, 0xFC, 30}) + "\x11" + Frame({0x95, 0x57}) +
                  Frame({0x29, 0, 0, 50, 101, 0}) + Frame({0x29, 1, 0, 10, 10, 0}) + Frame({0x23}) + Frame({0x24}) +
                  Frame({0x20, 2, 0, 0x00, 4, 50, 4, 0xFC, 30}));
    WriteSeed(root, "speakercraftdrv_frames", "presets",
              "\x05" + Frame({0x95, 0x75, 0, 0, 1, 0, 0, 0, 0, 2, 0x05, 0x5A, 0x05, 0x0A, 'J', 'a', 'z', 'z', 0, 'N', 0}));
    std::string menu(36, '\0');
    menu[2] = 1;                             // cursor
    menu += Texts("Music\0One\0Two\0Three\0Four\0Five\0Six\0");
    std::string offline(39, '\0');
    offline[0] = 4;
    std::string playing = std::string("\x00\x01\x02\x00", 4) + std::string(16, '\x01') + Texts("Song\0Artist\0Album\0");
    WriteSeed(root, "speakercraftdrv_frames", "peripheral",
              "\x3f" + LongFrame(0x94, menu) + LongFrame(0x93, playing) + LongFrame(0x94, offline));
}
