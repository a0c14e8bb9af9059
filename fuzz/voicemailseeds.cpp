// Voice mail audio announcements as the controller sends them, behind the byte that picks the
// layout: 0 format first (5067, 5107), 1 value first (5075, 5018).
#include "common/qmmsg.h"
#include "fuzz/seeds.h"

namespace {

// Builds four announcements from an 18-byte wave format and an int, and puts the layout byte in
// front of each; that byte must match the order in which the caller filled the record.
std::vector<std::uint8_t> Seed(std::uint8_t pick, const CQMMSG& record) {
    std::vector<std::uint8_t> bytes{pick};
    bytes.insert(bytes.end(), record.Data(), record.Data() + record.DataSize());
    return bytes;
}

void PutFormat(CQMMSG& record, std::uint16_t tag) {
    // Only the tag's low byte is stored, so tags must stay below 256. The rate 0x5622 is 22050,
    // and two bytes a sample give 0xAC44, 44100 a second.
    const std::uint8_t format[18] = {static_cast<std::uint8_t>(tag), 0, 1, 0, 0x22, 0x56, 0, 0, 0x44, 0xAC, 0, 0, 2, 0, 16, 0, 0, 0};
    record.PutData(format, sizeof format);
}

}  // namespace

void WriteVoiceMailSeeds(const std::filesystem::path& root) {
    const std::string target = "voicemailaudio";
    CQMMSG play(0, 5067);
    PutFormat(play, 1);
    play.PutInt(88200);
    WriteSeed(root, target, "play", Seed(0, play));
    CQMMSG shortPlay(0, 5067);
    PutFormat(shortPlay, 1);
    // The record ends after the format, without the int that "play" has.
    WriteSeed(root, target, "play-short", Seed(0, shortPlay));
    CQMMSG listen(0, 5075);
    listen.PutInt(1);
    PutFormat(listen, 1);
    WriteSeed(root, target, "listen", Seed(1, listen));
    CQMMSG clip(0, 5018);
    clip.PutInt(77);
    PutFormat(clip, 2);
    WriteSeed(root, target, "clip-not-pcm", Seed(1, clip));
}
