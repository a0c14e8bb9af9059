#include "drivers/korbixdrv/n4volume.h"

#include <algorithm>

namespace N4Scale {

int PercentToRaw(int percent) { return static_cast<int>((100 - percent) * 0.8 + 28); }

int RawToPercent(int raw) {
    if (raw <= 28) return 100;
    // (raw - 28) * 1.25, half up.
    return 100 - ((raw - 28) * 5 + 2) / 4;
}

int AttenuationToPercent(int attenuation) { return 100 - attenuation * 100 / 48; }

int DisplayVolume(int volume) { return 100 - ((4800 - 48 * volume) / 100) * 100 / 48; }

int ToneToPercent(int tone) { return tone < 4 ? 0 : (std::min(tone, 28) - 4) * 100 / 24; }

int PercentToTone(int percent) { return percent > 100 ? 28 : std::max(percent, 0) * 24 / 100 + 4; }

}  // namespace N4Scale
