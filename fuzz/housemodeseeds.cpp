// House-mode lists as the controller answers 8228.
#include "common/qmmsg.h"
#include "fuzz/seeds.h"

namespace {

// The count is written as given, not taken from the texts, so a seed can promise more than it
// holds.
std::vector<std::uint8_t> ModeList(std::int32_t count, std::initializer_list<const char*> texts) {
    CQMMSG record(0, 8229);
    record.PutInt(count);
    for (const char* text : texts) record.PutString(CQMString(text));
    return {record.Data(), record.Data() + record.DataSize()};
}

}  // namespace

void WriteHouseModeSeeds(const std::filesystem::path& root) {
    WriteSeed(root, "housemodes", "three", ModeList(3, {"Home", "I_HOME", "Away", "I_AWAY", "Vacation", "I_VAC"}));
    // Four modes at two texts each need eight; the record ends inside the second.
    WriteSeed(root, "housemodes", "short", ModeList(4, {"Home", "I_HOME", "Away"}));
}
