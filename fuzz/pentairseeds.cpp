// The pool bus as the Pentair controller's side sends it: status broadcasts behind idle bytes, an
// acknowledgement, a version reply, a pump's status, a split frame, another house and a bad sum;
// the equipment's replies; and a panel's equipment record with every block of its length.
#include <string>

#include "fuzz/seeds.h"

namespace {

// Builds one whole frame: a three-byte lead-in, the 0xA5 header with addresses, action and data
// length, the data, then a 16-bit sum, high byte first. The length goes out as a single byte, so
// data must stay within 255 bytes. For the acknowledgement the sum is 165+1+15+16+1+1+134 = 333,
// sent as 0x01 0x4D.
std::string Frame(int houseCode, int source, int action, const std::string& data, int destination = 0x0F) {
    std::string frame{'\xFF', '\x00', '\xFF', '\xA5', static_cast<char>(houseCode), static_cast<char>(destination),
                      static_cast<char>(source), static_cast<char>(action), static_cast<char>(data.size())};
    frame += data;
    unsigned sum = 0;
    // Index 3 is the 0xA5, so the lead-in stays out of the sum. Without the unsigned cast, bytes
    // from 0x80 up would be added as negative numbers where char is signed.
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
    // Two pieces carry house code 2 twice each, then the acknowledgement comes from house code 1,
    // so the code changes within the one seed.
    WriteSeed(root, "pooldrv_pentair", "learn", LengthLedPieces({Broadcast(2) + Broadcast(2), Broadcast(2) + Broadcast(2), ack}));
    // Seven bytes end right after the source address, so the action and the length byte arrive
    // only with the second piece.
    WriteSeed(root, "pooldrv_pentair", "split", LengthLedPieces({version.substr(0, 7), version.substr(7)}));
    WriteSeed(root, "pooldrv_pentair", "pump", LengthLedPieces({Frame(1, 0x60, 7, std::string(15, '\x01'), 0x10)}));
    std::string bad = ack;
    // The right low byte is 0x4D, so zero is certain to break the sum while the frame keeps its
    // length.
    bad.back() = '\x00';
    // Two stray bytes come before the bad frame and a good broadcast follows in the same piece, so
    // a reader has to find the next frame after refusing one.
    WriteSeed(root, "pooldrv_pentair", "badsum", LengthLedPieces({"\x12\x34" + bad + Broadcast(1)}));
    std::string settings(10, '\x00');
    settings[3] = 1;  // a pH/ORP controller
    // Each piece is one complete frame. The short literals hold no zero byte, because a conversion
    // from a C string would stop there; zeros come from the counted strings instead.
    WriteSeed(root, "pooldrv_pentair", "equipment",
              LengthLedPieces({Frame(1, 0x10, 40, settings), Frame(1, 0x10, 34, "\x02\x02\x30"), Frame(1, 0x10, 24, "\x01\x40" + std::string(29, '\x05')),
                               Frame(1, 0x10, 27, "\x01\x40" + std::string(44, '\x05')), Frame(1, 0x10, 23, "\x01\x0A" + std::string(14, '\x02')),
                               Frame(1, 0x10, 25, "\x01\x32\x01\x3C" + std::string(18, '\x00')), Frame(1, 0x10, 147, std::string(42, '\x02')),
                               Frame(1, 0x10, 16, std::string(11, '\x03')), Frame(1, 0x10, 39, std::string(32, '\x07')),
                               Frame(1, 0x10, 32, "\x02" + std::string(10, '\x01')), Frame(1, 0x10, 41, "\x09" + std::string(14, '\x01'))}));
    std::string blocks;
    // The header keeps the unpadded length while the body is rounded up to whole words: a length
    // of 3 is followed by 4 bytes and 10 by 12, whereas 8 stays 8.
    for (int length : {8, 24, 44, 3, 2, 140, 10, 12, 360, 16}) {
        blocks += std::string{static_cast<char>(length), 0, 0, 0};
        blocks += std::string(static_cast<std::size_t>((length + 3) / 4 * 4), '\x01');
    }
    WriteSeed(root, "pooldrv_pentair", "equipconfig", blocks + std::string(4, '\x07'));
}
