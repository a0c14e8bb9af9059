// A panel's use of the security tab, one record per piece: the partitions, one's definition, its
// status and names, a subscription, arming with a code, disarming, bypass, history, a client that goes.
#include "fuzz/pickseed.h"
#include "fuzz/seeds.h"

namespace {

// The record ids in the fuzz target's order.
enum Pick : std::uint8_t { kPartitions, kSubscribe, kUnsubscribe, kStatus, kNames, kDisarm, kArm, kHistory, kBypass, kUnbypass, kDefinition };

// A piece with ints and a code text, as ForEachChunk cuts it.
void AddPickedCode(std::vector<std::uint8_t>& seed, std::uint8_t pick, const std::vector<std::int32_t>& values, const char* code) {
    CQMMSG record(0, 0);
    for (std::int32_t value : values) record.PutInt(value);
    record.PutString(CQMString(code));
    const std::vector<std::uint8_t> piece = PickSeed(pick, record);
    seed.push_back(static_cast<std::uint8_t>(piece.size()));
    seed.insert(seed.end(), piece.begin(), piece.end());
}

}  // namespace

void WriteSecurityServiceSeeds(const std::filesystem::path& root) {
    std::vector<std::uint8_t> seed;
    AddPickedInts(seed, kPartitions, {1});
    AddPickedInts(seed, kDefinition, {0});
    AddPickedInts(seed, kSubscribe, {9, 0});
    AddPickedInts(seed, kStatus, {0});
    AddPickedInts(seed, kNames, {200});
    AddPickedCode(seed, kArm, {0, 1}, "1234");
    AddPickedCode(seed, kDisarm, {0, 0}, "1234");
    AddPickedCode(seed, kArm, {1, 2}, "12a4");
    AddPickedInts(seed, kBypass, {0, 101});
    AddPickedInts(seed, kUnbypass, {0, 101});
    AddPickedInts(seed, kHistory, {0, 0x0c07ea, 0x10001, 0, 0, 0x0c07ea, 0x20001, 0, 0});
    seed.push_back(1);
    seed.push_back(0xFF);
    AddPickedInts(seed, kUnsubscribe, {9});
    WriteSeed(root, "securityservice", "tab", seed);
}
