// The pool bus as the Pentair controller's side sends it: status broadcasts behind idle bytes, an
// acknowledgement, a version reply, a pump's status, a split frame, another house and a bad sum.
#include <string>

#include "fuzz/seeds.h"

namespace {

std::string Frame(int houseCode, int source, int action, const std::string& data, int destination = 0x0F) {
    std::string frame{'\xFF', '\x00', '\xFF', '\xA5', static_cast<char>(houseCode), static_cast<char>(destination),
                      static_cast<char>(source), static_cast<char>(action), static_cast<char>(data.size())};
    frame += data;
    unsigned sum = 0;
    for (std::size_t i = 3; i < frame.size(); ++i) sum += static_cast<unsigned char>(frame[i]);
    frame += static_cast<char>(sum >> 8);
    frame += static_cast<char>(sum & 0xFF);
    return frame;
}

const std::string kIdle(4, '\xFF');

std::string Broadcast(int houseCode) { return kIdle + Frame(houseCode, 0x10, 2, std::string(29, '\x00')); }

}  // namespace

void WritePentairSeeds(const std::filesystem::path& root) {
    const std::string ack = Frame(1, 0x10, 1, "\x86");
    const std::string version = Frame(1, 0x10, 252, std::string(17, '\x02'));
    WriteSeed(root, "pooldrv_pentair", "broadcast", LengthLedPieces({Broadcast(1), ack}));
    WriteSeed(root, "pooldrv_pentair", "learn", LengthLedPieces({Broadcast(2) + Broadcast(2), Broadcast(2) + Broadcast(2), ack}));
    WriteSeed(root, "pooldrv_pentair", "split", LengthLedPieces({version.substr(0, 7), version.substr(7)}));
    WriteSeed(root, "pooldrv_pentair", "pump", LengthLedPieces({Frame(1, 0x60, 7, std::string(15, '\x01'), 0x10)}));
    std::string bad = ack;
    bad.back() = '\x00';
    WriteSeed(root, "pooldrv_pentair", "badsum", LengthLedPieces({"\x12\x34" + bad + Broadcast(1)}));
}
