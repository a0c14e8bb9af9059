// Main tab lists as the controller answers 8146.
#include "common/qmmsg.h"
#include "fuzz/seeds.h"

namespace {

// Builds tab list records from a stated count and a list of entries, then writes one whole list
// and two irregular ones.
struct Entry {
    std::int32_t kind;
    const char* name;  // null: the entry ends before its name
};

std::vector<std::uint8_t> TabList(std::int32_t count, std::initializer_list<Entry> entries) {
    CQMMSG record(0, 8147);
    record.PutInt(0);
    // The count is written as given, not taken from the entries: "toomany" states 101 and holds
    // one.
    record.PutInt(count);
    for (const Entry& entry : entries) {
        record.PutInt(entry.kind);
        if (entry.name) record.PutString(CQMString(entry.name));
    }
    return {record.Data(), record.Data() + record.DataSize()};
}

}  // namespace

void WriteTabListSeeds(const std::filesystem::path& root) {
    WriteSeed(root, "tablist", "three", TabList(3, {{0, "Home"}, {5, "Lighting"}, {6, "Media"}}));
    WriteSeed(root, "tablist", "noname", TabList(2, {{0, "Home"}, {6, nullptr}}));
    WriteSeed(root, "tablist", "toomany", TabList(101, {{0, "Home"}}));
}
