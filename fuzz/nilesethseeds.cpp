// Datagrams of a GXR2 system on Ethernet, built field by field (the first byte picks the reader).
#include <algorithm>
#include <string>

#include "fuzz/seeds.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Packet(std::uint8_t cip, std::uint8_t src, std::uint8_t dst, std::uint8_t cmd, const Bytes& payload) {
    Bytes bytes(8 + payload.size(), 0);
    bytes[0] = cip;
    bytes[2] = src;
    bytes[3] = dst;
    bytes[7] = cmd;
    std::copy(payload.begin(), payload.end(), bytes.begin() + 8);
    bytes[5] = static_cast<std::uint8_t>(bytes.size());
    return bytes;
}

Bytes Item(std::uint8_t type, const std::string& data) {
    Bytes item(2 + data.size());
    item[0] = type;
    item[1] = static_cast<std::uint8_t>(data.size());
    std::copy(data.begin(), data.end(), item.begin() + 2);
    return item;
}

Bytes Cat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

void Seed(const std::filesystem::path& root, const std::string& name, std::uint8_t reader, const Bytes& bytes) {
    WriteSeed(root, "nilesdrv_datagrams", name, Cat({Bytes{reader}, bytes}));
}

}  // namespace

void WriteNilesEthernetSeeds(const std::filesystem::path& root) {
    Seed(root, "zonestatus", 0,
         Packet(3, 0x10, 0, 1, Cat({Bytes{1}, Item(2, "\x02"), Item(3, "\x2a"), Item(4, "\x01"), Item(5, "\xfe"), Item(6, "\x03")})));
    Seed(root, "zones", 1, Cat({Item(1, std::string("\x01Kitchen\0", 9)), Item(1, std::string("\x02" "Den", 4))}));
    Seed(root, "slots", 2, Item(2, std::string("\x01\x01\x4bTuner\x00\x00\x05\x00\x00", 13)));
    Seed(root, "page", 3,
         Packet(1, 0x81, 1, 21, Cat({Item(1, "Artists"), Item(2, std::string(21, '\0') + "Search"), Item(4, "\x14"),
                                     Item(6, std::string("\x08\x00\x00\x01" "Abba", 8)),
                                     Item(7, std::string("\x7f\x00\x00\x02\x81\x40\x01\x02\x03\x04", 10)),
                                     Item(3, std::string("\x7f\x00\x00\x02\x81\x40\x01\x02\x03\x04\x05", 11)),
                                     Bytes{255}})));
    Seed(root, "popup", 3, Packet(1, 0x81, 1, 131, Bytes{0, 0, 5, 'W', 'a', 'i', 't', 0}));
    Seed(root, "status", 4,
         Cat({Item(1, "\x03"), Item(5, std::string("\x7f\x00\x00\x02\x81\x40\x08\x00\x00\x00", 10)), Item(11, "\x01"),
              Item(12, "\x01"), Item(13, "\x03\x84"), Item(3, "x"), Bytes{255}}));
    Seed(root, "softkeys", 6,
         Packet(3, 0x82, 0, 3, Cat({Item(32, std::string("\x02\x01\x00Play\0\0\0\0\0\0-\0\0\0\0\0\0\0\0\0", 23)),
                                    Item(38, "\x01\x01\x64\x11\x00Menu"), Bytes{255}})));
}
