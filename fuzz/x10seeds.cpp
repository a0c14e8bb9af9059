// Frames of the X10 power-line interfaces: the LynX-10's (each chunk led by a length byte, in
// threes) and the PowerLinc II's lines (in twos).
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/seeds.h"

namespace {

// A LynX-10 frame: kind, address byte, sequence, payload length, payload, 8-bit sum.
std::string LynxFrame(std::uint8_t kind, const std::vector<std::uint8_t>& payload) {
    std::string frame{static_cast<char>(kind), '\0', '\0', static_cast<char>(payload.size())};
    frame.append(payload.begin(), payload.end());
    std::uint8_t sum = 0;
    for (char c : frame) sum = static_cast<std::uint8_t>(sum + static_cast<std::uint8_t>(c));
    return frame + static_cast<char>(sum);
}

// One chunk of a fuzz target's input: its length in units of step, padded in front with filler.
std::string Chunk(std::string bytes, std::size_t step = 3, char filler = '\x55') {
    while (bytes.size() % step) bytes.insert(bytes.begin(), filler);
    return static_cast<char>(bytes.size() / step) + bytes;
}

std::string Line(const std::string& line) { return Chunk(line + "\r", 2, '\r'); }

}  // namespace

void WriteX10Seeds(const std::filesystem::path& root) {
    WriteSeed(root, "x10drv_lynx10", "acks",
              Chunk(LynxFrame(0x01, {})) + Chunk(LynxFrame(0x00, {})) + Chunk(LynxFrame(0x01, {})));
    WriteSeed(root, "x10drv_lynx10", "reports",
              Chunk(LynxFrame(0x10, {0x08, 0x00, 0x00, 0x01, 0xFF}) + LynxFrame(0x10, {0x12, 0x00, 0xFF})) +
                  Chunk(LynxFrame(0x10, {0x14, 0x02, 0x02, 0xFF, 0x03}) + LynxFrame(0x10, {0x1B, 0x04, 0xFF})) +
                  Chunk(LynxFrame(0x10, {0x31, 0x00, 0x01, 0x00, 0x90, 0x38})));
    WriteSeed(root, "x10drv_lynx10", "split", Chunk(LynxFrame(0x10, {0x10, 0x0F, 0xFF}).substr(0, 3)) +
                                                  Chunk(LynxFrame(0x10, {0x10, 0x0F, 0xFF}).substr(3)));
    WriteSeed(root, "x10drv_powerlinc", "handshake", Line("\x06") + Line("c\x46\x4C\x45\x41") + Line("\x15"));
    WriteSeed(root, "x10drv_powerlinc", "traffic",
              Line("x\x46\x4C") + Line("x\x46" "E") + Line("x\x42U") + Line("x\x46" "C") + Line("x\x7F" "A"));
    WriteSeed(root, "x10drv_powerlinc", "raw",
              Line("\x06") + Line(std::string("e\xEA\x96\xAA\xA5\x5A\xA5\x69\x58\x00", 10)) + Line("e\x55"));
}
