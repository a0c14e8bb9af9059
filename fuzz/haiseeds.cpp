// The Omni controller's frames for the frame target, as the controller sends them, and the
// stand-alone thermostats' replies for theirs.
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/seeds.h"

namespace {

// 0x5A, length, type, data and the CRC-16/ARC of the length, type and data, low byte first.
std::string Frame(int type, const std::vector<std::uint8_t>& data) {
    std::vector<std::uint8_t> frame{0x5A, static_cast<std::uint8_t>(data.size() + 1), static_cast<std::uint8_t>(type)};
    frame.insert(frame.end(), data.begin(), data.end());
    std::uint16_t crc = 0;
    for (std::size_t i = 1; i < frame.size(); ++i) {
        crc ^= frame[i];
        for (int bit = 0; bit < 8; ++bit) crc = static_cast<std::uint16_t>(crc & 1 ? (crc >> 1) ^ 0xA001 : crc >> 1);
    }
    frame.push_back(static_cast<std::uint8_t>(crc));
    frame.push_back(static_cast<std::uint8_t>(crc >> 8));
    return {frame.begin(), frame.end()};
}

// A stand-alone thermostat's reply: its address with bit 7 set, the count and kind, the data and
// the 8-bit sum.
std::string ThermostatReply(int address, int kind, const std::vector<std::uint8_t>& data) {
    std::string reply{static_cast<char>(address | 0x80), static_cast<char>(data.size() << 4 | kind)};
    reply.append(data.begin(), data.end());
    unsigned sum = 0;
    for (char c : reply) sum += static_cast<std::uint8_t>(c);
    return reply + static_cast<char>(sum);
}

}  // namespace

void WriteHAISeeds(const std::filesystem::path& root) {
    const std::string ack = Frame(5, {});
    const std::string zones = Frame(22, {0x22, 0x80, 0x01, 0x7F, 0x00, 0x80});
    WriteSeed(root, "haidrv_omni", "acknowledge", LengthLedPieces({ack}));
    WriteSeed(root, "haidrv_omni", "systeminfo", LengthLedPieces({Frame(18, {19, 2, 1, 0})}));
    WriteSeed(root, "haidrv_omni", "zonesplit", LengthLedPieces({zones.substr(0, 4), zones.substr(4)}));
    WriteSeed(root, "haidrv_omni", "events", LengthLedPieces({std::string("\x13\xFF") + Frame(35, {0x04, 0x05, 0x07, 0x02, 0x31, 0x00})}));
    WriteSeed(root, "haidrv_omni", "stalled", LengthLedPieces({std::string("\x5A\x20\x16\x01", 4), ack}));
    WriteSeed(root, "haidrv_omni", "name", LengthLedPieces({Frame(11, {1, 5, 'F', 'r', 'o', 'n', 't', ' ', 'D', 'o', 'o', 'r', 0, 0, 0, 0, 0})}));
    WriteSeed(root, "haidrv_omni", "units", LengthLedPieces({Frame(24, {0, 0, 0, 1, 0, 0, 7, 0, 0, 150, 0, 0, 14, 0, 0, 201, 0, 0})}));
    WriteSeed(root, "haidrv_omni", "thermostats", LengthLedPieces({Frame(31, {0, 142, 136, 152, 4, 1, 0xFF, 0, 0, 255, 0, 9, 0, 0})}));
    WriteSeed(root, "haidrv_thermostats", "group1", LengthLedPieces({ThermostatReply(2, 2, {152, 136, 1, 0, 0, 142})}));
    WriteSeed(root, "haidrv_thermostats", "replies",
              LengthLedPieces({ThermostatReply(3, 3, {45, 35, 55}), ThermostatReply(3, 0, {72, 0x15}), ThermostatReply(3, 1, {})}));
    WriteSeed(root, "haidrv_thermostats", "noise", LengthLedPieces({std::string("\x11\x22\x84\x01\x86", 5), ThermostatReply(4, 1, {})}));
    WriteSeed(root, "haidrv_omni", "setup", LengthLedPieces({Frame(2, {0x01, 0x7F, 1, 2, 3, 4}), Frame(3, {})}));
}
