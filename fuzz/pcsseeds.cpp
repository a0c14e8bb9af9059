// Seeds of the UPB targets: the PIM's reply lines and "PU" reports of every kind the controller acts on.
#include <algorithm>
#include <cstdio>

#include "fuzz/seeds.h"

namespace {

// "PU", the packet and its checksum in hex, and the carriage return.
// A register reply of size bytes: the packet's head, then fill.
std::vector<std::uint8_t> Padded(std::initializer_list<std::uint8_t> head, std::size_t size, std::uint8_t fill) {
    std::vector<std::uint8_t> packet(size, fill);
    std::copy(head.begin(), head.end(), packet.begin());
    return packet;
}

std::string Report(const std::vector<std::uint8_t>& packet) {
    std::string text = "PU";
    std::uint8_t sum = 0;
    char pair[4];
    for (std::uint8_t b : packet) {
        std::snprintf(pair, sizeof pair, "%02X", b);
        text += pair;
        sum = static_cast<std::uint8_t>(sum + b);
    }
    std::snprintf(pair, sizeof pair, "%02X", static_cast<std::uint8_t>(-sum));
    return text + pair + "\r";
}

}  // namespace

void WritePcsSeeds(const std::filesystem::path& root) {
    const std::string target = "pcsdrv_reports";
    // The first byte is the chunk size of the target.
    WriteSeed(root, target, "replies", "\x03" "PA\rPK\rPN\rPR7043\rPE\r");
    WriteSeed(root, target, "goto", "\x10" + Report({0x08, 0x10, 0x01, 0x05, 0xFF, 0x22, 0x28}));
    WriteSeed(root, target, "device-state", "\x05" + Report({0x08, 0x00, 0x01, 0xFF, 0x05, 0x86, 0x96}));
    WriteSeed(root, target, "links", "\x40" + Report({0x89, 0x04, 0x01, 0x01, 0x09, 0x20, 0xFF, 0xFF}) +
                                         Report({0x89, 0x04, 0xFF, 0x02, 0x09, 0x21, 0xFF, 0xFF}) +
                                         Report({0x88, 0x04, 0x01, 0x01, 0x09, 0x26, 0xFF}) +
                                         Report({0x87, 0x04, 0x01, 0x00, 0x09, 0x31}));
    WriteSeed(root, target, "short", "\x01PU0800\rPU0600010586\r");

    // The first byte picks the register block the reply is stored as.
    const std::string config = "pcsdrv_config";
    const auto block0 = Padded({0x18, 0x00, 0x01, 0xFF, 0x05, 0x90, 0x00, 0x01, 0x05, 0x12, 0x34, 0, 0, 0x00, 0x01,
                                0x00, 0x03},
                               6 + 17, 0);
    WriteSeed(root, config, "keypad-block0", std::string("\x00") + Report(block0));
    const auto names = Padded({0x18, 0x00, 0x01, 0xFF, 0x05, 0x90, 0x30, 'P', 'o', 'r', 'c', 'h'}, 6 + 17, ' ');
    WriteSeed(root, config, "name-block", std::string("\x03") + Report(names));
    const auto faceplate = Padded({0x18, 0x00, 0x01, 0xFF, 0x05, 0x90, 0x80}, 6 + 17, 0x09);
    WriteSeed(root, config, "faceplate-block", std::string("\x08") + Report(faceplate));
    WriteSeed(root, config, "signature",
              std::string("\x01") + Report({0x0F, 0x00, 0x01, 0xFF, 0x05, 0x8F, 1, 5, 0, 0, 0xDE, 0xAD, 0xBE, 0xEF}));
    WriteSeed(root, config, "usb-report", std::string("\x00\x00\x33PA\r\x00\x00\x00\x00"));
    WriteSeed(root, config, "short-reply", std::string("\x00PU1100") + "\r");
    WriteSeed(root, config, "repeater-lines", std::string("\x00") + "000000\r8x0E0E\r0102030E\rPA\r--------\r0E0N0E\r\n");
}
