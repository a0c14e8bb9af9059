// Sunfire line traffic for the two frame targets, in the pieces the targets cut their input into.
#include <string>

#include "fuzz/fuzzinput.h"
#include "fuzz/seeds.h"

void WriteSunfireSeeds(const std::filesystem::path& root) {
    WriteSeed(root, "sunfiredrv_frames", "reports",
              Chunked("xx*PWRON\r*SRC10\r*VOL0450\r*ZVL0040\r*MUTON\r*BAS-03\r*TRB+10\r", 11));
    WriteSeed(root, "sunfiredrv_frames", "tuner", Chunked("*TUNST\r*TUNFM10150\r*TUNAM01010\r*VOL045\r*MUTOF\r", 13));
    WriteSeed(root, "sunfiredrv_401frames", "reports",
              Chunked("~1SRCEST05\r~2POWRSTON\r~1VOLMST0450\r~1MUTESTOF\r~1BASSST-14\r~1TREBST+07\r~2SRCESTSR\r", 17));
    WriteSeed(root, "sunfiredrv_401frames", "tuners",
              Chunked("~TUNERST08750\r~TUNERST01710\r~SIRCHST012\r~SRCHSSTJazz\r~SRCHLST    \r~SRARTSTMiles\r", 40));
}
