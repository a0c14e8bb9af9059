// Replies of the pool's equipment views as the controller sends them; the first byte picks the
// record in the order of fuzz_poolequipment.
#include "common/qmmsg.h"
#include "fuzz/pickseed.h"
#include "fuzz/seeds.h"

namespace {

enum Pick : std::uint8_t { kChemistry, kChlorinator, kPump };

}  // namespace

void WritePoolEquipmentSeeds(const std::filesystem::path& root) {
    CQMMSG chemistry(0, 12593);
    chemistry.PutInt(42);
    std::uint8_t block[42] = {0, 0x02, 0xEE, 0x02, 0xBC, 0x02, 0xE4, 0x02, 0xD0};
    block[21] = 5;
    block[22] = 3;
    block[23] = 0xEC;
    block[24] = 0x01;
    block[25] = 0x2C;
    block[27] = 45;
    block[29] = 120;
    block[30] = 68;
    chemistry.PutData(block, sizeof block);
    WriteSeed(root, "poolequipment", "chemistry", PickSeed(kChemistry, chemistry));

    CQMMSG chlorinator(0, 12573);
    for (int v : {1, 1, 40, 10, 68, 0, 4}) chlorinator.PutInt(v);
    WriteSeed(root, "poolequipment", "chlorinator", PickSeed(kChlorinator, chlorinator));

    CQMMSG pump(0, 12585);
    for (int v : {3, 0, 1650, 1725, 0, 65, 50}) pump.PutInt(v);
    for (int i = 0; i < 8; ++i)
        for (int v : {i < 3 ? 6 + i : 0, 2000 - i * 100, i % 2}) pump.PutInt(v);
    WriteSeed(root, "poolequipment", "pump", PickSeed(kPump, pump));
}
