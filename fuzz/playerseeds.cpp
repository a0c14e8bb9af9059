// Streams of the internal player, cut into length-led packets behind the byte that chooses the
// decoder: MPEG-1 and MPEG-2 Layer III frames with a free-format one and noise between them, and an
// AAC configuration (LC, 44.1 kHz, stereo) followed by bytes that are no access units.
#include <string>

#include "fuzz/seeds.h"

namespace {

std::string Frames(const std::string& header, int length, int count) {
    std::string frames;
    for (int i = 0; i < count; ++i) frames += header + std::string(static_cast<std::size_t>(length) - 4, static_cast<char>(i));
    return frames;
}

// The stream as packets of 200 bytes, each led by its length.
std::string Packets(const std::string& stream) {
    std::string packets;
    for (std::size_t at = 0; at < stream.size(); at += 200) {
        const std::string piece = stream.substr(at, 200);
        packets += static_cast<char>(piece.size()) + piece;
    }
    return packets;
}

}  // namespace

void WritePlayerSeeds(const std::filesystem::path& root) {
    const std::string target = "playerdrv_decoders";
    // 128 kbit/s at 44.1 kHz: 417 bytes; 64 kbit/s at 22.05 kHz (MPEG-2): 208 bytes.
    const std::string mpeg1 = Frames(std::string("\xFF\xFB\x90\x64", 4), 417, 3);
    const std::string mpeg2 = Frames(std::string("\xFF\xF3\x80\x64", 4), 208, 3);
    const std::string freeFormat = Frames(std::string("\xFF\xFB\x00\x64", 4), 300, 2);
    WriteSeed(root, target, "mp3", std::string(1, '\0') + Packets(mpeg1 + "noise" + mpeg2 + freeFormat));
    WriteSeed(root, target, "aac", "\x01" + LengthLedPieces({std::string("\x12\x10", 2)}) +
                                       Packets(std::string(200, '\x21') + std::string(255, '\0')));
}
