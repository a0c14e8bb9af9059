// The Hunter interface's replies and the Rain8net network's answers for their targets: pieces led
// by their length byte.
#include <string>

#include "fuzz/seeds.h"

namespace {

// Builds the Hunter and Rain8net seeds, some with whole records and some cut between pieces. Words
// writes each number as two bytes, low byte first, so 10101 (0x2775) becomes 0x75 0x27.
std::string Words(std::initializer_list<int> words) {
    std::string bytes;
    for (int word : words) {
        bytes += static_cast<char>(word & 0xFF);
        bytes += static_cast<char>((word >> 8) & 0xFF);
    }
    return bytes;
}

}  // namespace

void WriteIrrigationDrvSeeds(const std::filesystem::path& root) {
    WriteSeed(root, "irrigationdrv_hunter", "replies",
              LengthLedPieces({Words({10101, 1, 2}) + Words({10103, 2, 3}), Words({10105, 0, 0}), Words({10100, 0, 0})}));
    // The first piece ends in 0x75 and the second starts with 0x27, so 10101 is split across them.
    // The last piece repeats that low byte 40 times.
    WriteSeed(root, "irrigationdrv_hunter", "cut",
              LengthLedPieces({"\x01\x02" + Words({10101}).substr(0, 1), Words({10101, 0, 0}).substr(1) + Words({9999, 0, 0}), std::string(40, '\x75')}));
    WriteSeed(root, "irrigationdrv_rain8net", "answers",
              LengthLedPieces({std::string("\x40\x01\x05\x40\x02\x00", 6), std::string("\x40\x01\x33", 3)}));
    // The last two pieces join to 0x40 0x01 0x05, the first answer of the seed above.
    WriteSeed(root, "irrigationdrv_rain8net", "cut",
              LengthLedPieces({std::string("\x13\x40\x09", 3), std::string("\x01\x80\x01\x02", 4), std::string(200, '\x40'), std::string("\x40\x01", 2), "\x05"}));
}
