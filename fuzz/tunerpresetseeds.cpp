// Preset lists as the controller sends them to a tuner zone's preset list; the first byte picks
// favourites (0) or numbered slots (1).
#include <algorithm>

#include "common/qmmsg.h"
#include "fuzz/pickseed.h"
#include "fuzz/seeds.h"

namespace {

CQMMSG PresetList(int count, bool cutShort) {
    CQMMSG record(0, 4581);
    record.PutInt(count);
    for (int i = 0; i < count; ++i) {
        record.PutInt(11 + i);
        record.PutString(CQMString(i % 2 ? "Jazz FM" : "News"));
        if (cutShort && i == count - 1) break;
        record.PutString(CQMString(i == 0 ? "logo.png" : ""));
        record.PutInt(0);
        record.PutInt(i);
    }
    return record;
}

}  // namespace

void WriteTunerPresetSeeds(const std::filesystem::path& root) {
    CQMMSG favourites = PresetList(3, false);
    WriteSeed(root, "tunerpresets", "favourites", PickSeed(0, favourites));
    CQMMSG slots = PresetList(12, false);
    WriteSeed(root, "tunerpresets", "slots", PickSeed(1, slots));
    CQMMSG cut = PresetList(2, true);
    WriteSeed(root, "tunerpresets", "cut", PickSeed(0, cut));
}
