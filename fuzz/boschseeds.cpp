// The D9412G panel's replies for the Bosch target: pieces led by their length byte.
#include <string>
#include <vector>

#include "fuzz/boschframe.h"
#include "fuzz/seeds.h"

// Writes three inputs made of BoschFrame results, which add the length and checksum to the data
// given here. Some pieces hold part of a frame and others hold several, so piece and frame
// boundaries differ. The last input mixes in frames that are incomplete or wrong.
void WriteBoschSeeds(const std::filesystem::path& root) {
    std::vector<std::uint8_t> status(80, 0);
    status[0] = 29;
    status[1] = 0x03;
    status[3] = 5;
    status[5] = 9;
    status[11] = 0x80;
    status[13] = 0x40;
    status[18] = 0x80;
    status[49] = 0x41;
    const std::string combined = BoschFrame(20, status);
    // The 80 data bytes make a frame of 83, split here into pieces of 40 and 43.
    WriteSeed(root, "boschdrv_frames", "status",
              LengthLedPieces({combined.substr(0, 40), combined.substr(40), BoschFrame(10, {1, 2, 3, 4, 5, 6, 7, 8}),
                               BoschFrame(21, {0x80}) + BoschFrame(19, {0x40, 0x80}) + BoschFrame(9, {0x80, 0x01})}));
    std::vector<std::uint8_t> configuration(62, 0xFF);
    configuration[3] = 0x3C;
    const std::string text = "FRONT DOOR      ";
    WriteSeed(root, "boschdrv_frames", "points",
              LengthLedPieces({BoschFrame(16, configuration), BoschFrame(13, std::vector<std::uint8_t>(text.begin(), text.end())),
                               BoschFrame(8, std::vector<std::uint8_t>(31, 0xA5))}));
    // The four bytes announce code 20 and length 81, as the full status frame does, but stop after
    // two data bytes. The zeros that follow can fill the remaining 79 places, yet the checksum
    // would have to be 255 - 130 = 125, not 0.
    WriteSeed(root, "boschdrv_frames", "cut",
              LengthLedPieces({BoschFrame(250, {}) + BoschFrame(252, {4}), std::string("\x14\x51\x1D\x00", 4), std::string(255, '\0'),
                               BoschFrame(20, {29, 1}) + BoschFrame(20, std::vector<std::uint8_t>(80, 30))}));
}
