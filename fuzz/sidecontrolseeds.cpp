// Keypad pages and pushed control sets as the controller sends them, behind the byte that picks
// the record.
#include "common/qmmsg.h"
#include "fuzz/seeds.h"

namespace {

// The pick bytes of fuzz_sidecontrolrecords: its table's order.
enum Pick : std::uint8_t { kKeypadPage, kKeyedControls, kDeviceControls, kPageList, kButtonPage };

std::vector<std::uint8_t> Seed(Pick pick, const CQMMSG& record) {
    std::vector<std::uint8_t> bytes{pick};
    bytes.insert(bytes.end(), record.Data(), record.Data() + record.DataSize());
    return bytes;
}

CQMMSG Page(std::int32_t count, std::int32_t first, int names) {
    CQMMSG record(0, 4635);
    record.PutInt(count);
    record.PutInt(first);
    record.PutInt(0);
    for (int i = 0; i < names; ++i) record.PutString(CQMString("Enter"));
    return record;
}

// A label and a button over halves of the grid, after the first int.
CQMMSG Controls(std::int16_t message, std::int32_t first) {
    CQMMSG record(0, message);
    record.PutInt(first);
    record.PutInt(2);
    for (std::int32_t type : {100, 126}) {
        record.PutInt(type);
        record.PutInt(1);
        record.PutString(CQMString("Now"));
        for (std::int32_t v : {type == 100 ? 0 : 128, 0, 127, 255}) record.PutInt(v);
        for (std::int32_t v : {255, 255, 255, 0, 0, 64}) record.PutInt(v);
        for (std::uint8_t v : {1, 0, 0, 0, 0, 0, 0, 0}) record.PutBYTE(v);
        record.PutShort(0);
        record.PutShort(0);
        record.PutString(CQMString(""));
        record.PutInt(0);
    }
    return record;
}

// A count and entries of an int and the texts given per entry.
CQMMSG Entries(std::int16_t message, std::int32_t count, int entries, int texts) {
    CQMMSG record(0, message);
    record.PutInt(count);
    for (int i = 0; i < entries; ++i) {
        record.PutInt(70 + i);
        for (int t = 0; t < texts; ++t) record.PutString(CQMString(t ? "unused" : "MAIN\\96PT\\LIGHTS\\ON"));
    }
    return record;
}

}  // namespace

void WriteSideControlSeeds(const std::filesystem::path& root) {
    const std::string target = "sidecontrolrecords";
    WriteSeed(root, target, "page", Seed(kKeypadPage, Page(20, 0, 6)));
    WriteSeed(root, target, "page-short", Seed(kKeypadPage, Page(20, 18, 2)));
    WriteSeed(root, target, "page-negative", Seed(kKeypadPage, Page(-5, -2, 1)));
    WriteSeed(root, target, "keyed-controls", Seed(kKeyedControls, Controls(4448, 5)));
    WriteSeed(root, target, "device-controls", Seed(kDeviceControls, Controls(4725, 1)));
    WriteSeed(root, target, "device-controls-other", Seed(kDeviceControls, Controls(4725, 2)));
    WriteSeed(root, target, "page-list", Seed(kPageList, Entries(16003, 3, 3, 1)));
    WriteSeed(root, target, "page-list-short", Seed(kPageList, Entries(16003, 50, 2, 1)));
    WriteSeed(root, target, "button-page", Seed(kButtonPage, Entries(16021, 4, 4, 2)));
    WriteSeed(root, target, "button-page-negative", Seed(kButtonPage, Entries(16021, -1, 1, 2)));
}
