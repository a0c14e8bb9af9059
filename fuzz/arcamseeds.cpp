// Lines of the AV8 and answers of the AVP700 and DV29 (the first byte of each input picks the
// chunk size; for the answers its top bit picks the DV29).
#include <string>

#include "fuzz/seeds.h"

void WriteArcamSeeds(const std::filesystem::path& root) {
    WriteSeed(root, "arcamdrv_lines", "lines", "\x05Z1VOL-20\r\nZ2VOL11\nZ1AUDA\rZ2AUDB\rZ1AUD0\r");
    WriteSeed(root, "arcamdrv_lines", "partial", "\x02Z1PWR1\r\n\r\nZ2VID5\rZ1VOL+1");
    const std::string tuner = {'A', 'V', '_', '@', 'P', static_cast<char>('0' + 101), static_cast<char>('0' + 50), '\r'};
    WriteSeed(root, "arcamdrv_answers", "avp700", "\x07" "AV_*P11\rAV_1P1T\rAV_.P10\rAV_0P1\x8A\r" + tuner + "AV_9P~1\r");
    WriteSeed(root, "arcamdrv_answers", "avp700-short", "\x03noiseAV\rAVx\rAV_*X\r" + tuner.substr(0, 6));
    WriteSeed(root, "arcamdrv_answers", "dv29", "\x85!7@23\r!6@1\r!D@3\r!O@1\r!AA~\r!@5~\r!02~\r!0@123\r");
    WriteSeed(root, "arcamdrv_answers", "dv29-short", "\x81junk!O\r\r!D@");
}
