// Lines of the Adcom line (the first byte of each input picks the chunk size): reports of both
// zones, the tuner's frequencies and prompts.
#include "fuzz/seeds.h"

void WriteAdcomSeeds(const std::filesystem::path& root) {
    WriteSeed(root, "adcomdrv_lines", "reports",
              "\x05PWR=ON\rSOURCE=FM\rFM_FREQ=10110\r>RM2PWR=OFF\r\nRM2SOURCE=CD\rMUTE=ON\r>");
    WriteSeed(root, "adcomdrv_lines", "tuner", "\x03SOURCE=AM\rAM_FREQ=1010\r>ADCOM GFR-700\r>RM2MUTE=OFF\r\r>>");
}
