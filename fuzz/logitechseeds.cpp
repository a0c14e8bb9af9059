// Datagrams of a SliMP3 player, each led by its length byte: hellos, discoveries, acknowledgements,
// the decoder's acknowledgement, remote keys of both remotes, and a datagram too long.
#include <string>

#include "fuzz/seeds.h"

namespace {

std::string Packet(char type, std::initializer_list<std::pair<int, int>> bytes) {
    std::string packet(18, '\0');
    packet[0] = type;
    for (auto [at, value] : bytes) packet[static_cast<std::size_t>(at)] = static_cast<char>(value);
    return packet;
}

}  // namespace

void WriteLogitechSeeds(const std::filesystem::path& root) {
    const std::string target = "logitechdrv_slimp3";
    WriteSeed(root, target, "hello", LengthLedPieces({Packet('h', {{2, 1}}), Packet('2', {})}));
    WriteSeed(root, target, "discovery", LengthLedPieces({Packet('d', {}), Packet('2', {}), Packet('a', {{7, 0x10}, {11, 1}})}));
    WriteSeed(root, target, "keys", LengthLedPieces({Packet('i', {{10, 0x40}, {11, 0xBF}}), Packet('i', {{10, 0xC0}, {11, 36}}),
                                                     Packet('i', {{10, 0x80}, {11, 0x7F}}), Packet('i', {{10, 0x04}, {11, 0xFB}})}));
    WriteSeed(root, target, "odd", LengthLedPieces({Packet('a', {{6, 0xFF}, {7, 0xFF}}), std::string(40, 'm'), Packet('Z', {})}));
}
