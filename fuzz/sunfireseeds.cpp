// Sunfire line traffic for the two frame targets: each chunk is led by its length byte, as the
// targets cut their input.
#include <string>
#include <vector>

#include "fuzz/seeds.h"

namespace {

std::vector<std::uint8_t> Chunks(const std::vector<std::string>& chunks, unsigned maxChunk) {
    std::vector<std::uint8_t> bytes;
    for (const std::string& chunk : chunks) {
        bytes.push_back(static_cast<std::uint8_t>((chunk.size() * 255 + maxChunk - 1) / maxChunk));
        bytes.insert(bytes.end(), chunk.begin(), chunk.end());
    }
    return bytes;
}

}  // namespace

void WriteSunfireSeeds(const std::filesystem::path& root) {
    WriteSeed(root, "sunfiredrv_frames", "reports",
              Chunks({"xx*PWRON\r*SRC10\r*VOL0450\r", "*ZVL0040\r*MUT", "ON\r*BAS-03\r*TRB+10\r"}, 150));
    WriteSeed(root, "sunfiredrv_frames", "tuner", Chunks({"*TUNST\r*TUNFM10150\r*TUN", "AM01010\r*VOL045\r*MUTOF\r"}, 150));
    WriteSeed(root, "sunfiredrv_401frames", "reports",
              Chunks({"~1SRCEST05\r~2POWRSTON\r~1VOLMST0450\r", "~1MUTESTOF\r~1BASSST-14\r~1TREB", "ST+07\r~2SRCESTSR\r"}, 300));
    WriteSeed(root, "sunfiredrv_401frames", "tuners",
              Chunks({"~TUNERST08750\r~TUNERST01710\r~SIRCHST012\r", "~SRCHSSTJazz\r~SRCHLST    \r~SRARTSTMiles\r"}, 300));
}
