// Lines of the Adcom line, in pieces each led by its length: reports of both zones, the tuner's
// frequencies and prompts.
#include "fuzz/fuzzinput.h"
#include "fuzz/seeds.h"

void WriteAdcomSeeds(const std::filesystem::path& root) {
    WriteSeed(root, "adcomdrv_lines", "reports",
              Chunked("PWR=ON\rSOURCE=FM\rFM_FREQ=10110\r>RM2PWR=OFF\r\nRM2SOURCE=CD\rMUTE=ON\r>", 5));
    WriteSeed(root, "adcomdrv_lines", "tuner", Chunked("SOURCE=AM\rAM_FREQ=1010\r>ADCOM GFR-700\r>RM2MUTE=OFF\r\r>>", 3));
}
