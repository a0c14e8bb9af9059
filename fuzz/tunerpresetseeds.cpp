// Preset lists as the controller sends them to a tuner zone's preset list; the first byte picks
// favourites (0) or numbered slots (1).
#include <algorithm>

#include "common/qmmsg.h"
#include "fuzz/seeds.h"

namespace {

std::vector<std::uint8_t> Seed(std::uint8_t pick, CQMMSG& record) {
    std::vector<std::uint8_t> bytes(1 + (record.Data() ? record.DataSize() : 0));
    bytes[0] = pick;
    if (record.Data()) std::copy(record.Data(), record.Data() + record.DataSize(), bytes.begin() + 1);
    return bytes;
}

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
    WriteSeed(root, "tunerpresets", "favourites", Seed(0, favourites));
    CQMMSG slots = PresetList(12, false);
    WriteSeed(root, "tunerpresets", "slots", Seed(1, slots));
    CQMMSG cut = PresetList(2, true);
    WriteSeed(root, "tunerpresets", "cut", Seed(0, cut));
}
