// Datagrams of a SliMP3 player, each led by its length byte: hellos, discoveries, acknowledgements,
// the decoder's acknowledgement, remote keys of both remotes, and a datagram too long; and the MP3
// frames the core feeds it.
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

    // MP3 frames (MPEG-1 layer III at 128 kbit/s, MPEG-2 layer III at 64, layer II, layer I), read
    // in pieces of 7 bytes, with noise between them.
    std::string frames(1, '\x06');
    for (const std::string& header : {std::string("\xFF\xFB\x92\x00", 4), std::string("\xFF\xF3\x84\x00", 4),
                                      std::string("\xFF\xFD\x90\x00", 4), std::string("\xFF\xFF\x90\x00", 4)})
        frames += "\x12\xFF" + header + std::string(600, '\x55');
    WriteSeed(root, "mp3frame", "frames", frames);
}
