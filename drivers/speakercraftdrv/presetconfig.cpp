#include "drivers/speakercraftdrv/presetconfig.h"

#include <cstdio>

CQMString CPresetConfig::PresetText(int id, const char* name) {
    const int high = id >> 8 & 0xFF;
    const int low = id & 0xFF;
    char frequency[32] = "";
    if (id >= 22322 && id <= 27648) std::snprintf(frequency, sizeof frequency, "%d.%d MHz FM", high, low);
    else if (id >= 1300 && id <= 4362) std::snprintf(frequency, sizeof frequency, "%d KHz AM", high * 100 + low);
    char text[96];
    std::snprintf(text, sizeof text, "%s %s", frequency, name);
    return CQMString(text);
}
