// Climate history answers as the controller sends 15157.
#include "common/qmmsg.h"
#include "fuzz/seeds.h"

namespace {

// No entries follow the count, so with any count above zero the record ends before the data it
// announces.
std::vector<std::uint8_t> History(std::int32_t identifier, std::int32_t count) {
    CQMMSG record(0, 15157);
    record.PutInt(identifier);
    record.PutInt(count);
    return {record.Data(), record.Data() + record.DataSize()};
}

}  // namespace

void WriteHvacHistorySeeds(const std::filesystem::path& root) {
    WriteSeed(root, "hvachistory", "empty", History(7, 0));
    WriteSeed(root, "hvachistory", "full", History(7, 256));
    // One more than the count in the seed before.
    WriteSeed(root, "hvachistory", "oversized", History(7, 257));
}
