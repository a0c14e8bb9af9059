// Replies of the Parasound lines, in pieces each led by its length: the 7100's "code value FF"
// replies, the Zhd's input reports and the Z-tuner's status lines.
#include <string>

#include "fuzz/fuzzinput.h"
#include "fuzz/seeds.h"

namespace {

std::string Reply(unsigned char code, unsigned char value) {
    return {static_cast<char>(code), static_cast<char>(value), '\xFF'};
}

}  // namespace

void WriteParasoundSeeds(const std::filesystem::path& root) {
    std::string status;
    for (const auto& [code, value] : {std::pair{0xE5, 1}, {0xE1, 0x2E}, {0xE2, 0}, {0xE3, 0x02}, {0xF8, 0},
                                      {0xE8, 0x05}, {0xE9, 1}, {0xE6, 0x40}, {0xF3, 13}, {0xF2, 11}})
        status += Reply(static_cast<unsigned char>(code), static_cast<unsigned char>(value));
    WriteSeed(root, "parasounddrv_frames", "status", Chunked(status, 4));
    WriteSeed(root, "parasounddrv_frames", "short", Chunked("\xFF" + Reply(0xE3, 0x01) + "\x01\xFF" + Reply(0x77, 0), 2));
    WriteSeed(root, "parasounddrv_starlines", "zhd", Chunked("xx*IN3\r*IN0\r*IN\r*I\r*RS1\r", 5));
    WriteSeed(root, "parasounddrv_starlines", "tuner",
              Chunked("*PW1 BD1 ST1  FR101.10\r*PW1 BD2 ST0  FR1010  \r*PW0 BD1 ST1  FR 99.50\r", 9));
}
