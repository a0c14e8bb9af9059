// The handheld remote's datagrams for the frame target, as its simulator sends them: the
// answers to the controller's streams, a stream of its own opened and its messages, keep-alives,
// and frames cut over datagrams or sharing one.
#include <string>

#include "drivers/pk7drv/sim/pk7remotesimulator.h"
#include "fuzz/fuzzinput.h"
#include "fuzz/seeds.h"

namespace {

using Sim = qmtest::PK7RemoteSimulator;

std::string Frame(std::uint8_t stream, std::uint8_t sequence, const std::vector<std::uint8_t>& payload = {}) {
    return Sim::Encode({stream, sequence, payload});
}

}  // namespace

void WritePK7Seeds(const std::filesystem::path& root) {
    WriteSeed(root, "pk7drv_frames", "answers", LengthLedPieces({Frame(0, 2), Frame(0, 3), Frame(5, 1), Frame(0, 0), Frame(5, 2)}));
    WriteSeed(root, "pk7drv_frames", "inbound",
              LengthLedPieces({Frame(0x80, 0), Frame(0x80, 1, {6, 0, 21}), Frame(0x80, 1, {6, 0, 21}) + Frame(0x80, 2, {7, 0, 21}),
                               "$\x7E", Frame(0x80, 3, {9, 0, 5, 2, 0x1B, 0x24, 0x7E}).substr(1)}));
    WriteSeed(root, "pk7drv_frames", "cut", Chunked("$$" + Frame(0x81, 0) + "junk" + Frame(0x81, 1, std::vector<std::uint8_t>(600, 0x24)), 200));
    WriteSeed(root, "pk7drv_frames", "damaged",
              LengthLedPieces({Sim::Encode({0x80, 1, {1, 2}}, true), std::string("$\x80\x01\xFF\xFF", 5), std::string("$\x80\x01\x20\x00", 5)}));
}
