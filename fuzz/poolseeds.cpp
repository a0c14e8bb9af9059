// Pool records as the controller sends them; the first byte picks the record in the order of
// fuzz_poolrecords.
#include <initializer_list>

#include "common/qmmsg.h"
#include "fuzz/pickseed.h"
#include "fuzz/seeds.h"

namespace {

// The values go out as the pick byte, 0 to 3, so reordering them would send a record's data to
// another reader.
enum Pick : std::uint8_t { kConfiguration, kStatus, kChemistry, kPrograms };

void PutInts(CQMMSG& record, std::initializer_list<int> ints) {
    for (int v : ints) record.PutInt(v);
}

void PutBytes(CQMMSG& record, std::initializer_list<std::uint8_t> bytes) {
    for (std::uint8_t b : bytes) record.PutBYTE(b);
}

}  // namespace

void WritePoolSeeds(const std::filesystem::path& root) {
    CQMMSG configuration(0, 12533);
    configuration.PutInt(7);
    PutBytes(configuration, {40, 104, 50, 104, 0, 2, 0, 0x40});
    configuration.PutInt(0x8013);
    configuration.PutString(CQMString("Backyard"));
    // The count must match the number of ids in the loop below.
    configuration.PutInt(3);
    for (int id : {1, 6, 10}) {
        configuration.PutInt(id);
        configuration.PutString(CQMString(id == 1 ? "Spa" : id == 6 ? "Pool" : "Light"));
        // The second byte depends on the id: 1 gives 1, 6 gives 2 and 10 gives 16. The last byte
        // repeats the id.
        PutBytes(configuration, {0, static_cast<std::uint8_t>(id < 10 ? (id == 1 ? 1 : 2) : 16), 0, 0, 1, 2, 3,
                                 static_cast<std::uint8_t>(id)});
        configuration.PutShort(id == 10 ? 720 : 60);
        PutBytes(configuration, {0, 0});
    }
    // Again a count first: one entry, made of a name and three ints.
    configuration.PutInt(1);
    configuration.PutString(CQMString("Blue"));
    PutInts(configuration, {0, 0, 255});
    PutBytes(configuration, {0xC3, 0x41, 0, 0, 0, 0, 0, 0});
    PutInts(configuration, {0x3E, 1});
    WriteSeed(root, "poolrecords", "configuration", PickSeed(kConfiguration, configuration));

    CQMMSG status(0, 12500);
    status.PutInt(1);
    PutBytes(status, {1, 0, 0, 1, 0, 0, 0, 0});
    // The 3 is the count of the six-int groups that the next loop writes, so the two change
    // together.
    PutInts(status, {72, 3});
    for (int body = 0; body < 3; ++body) PutInts(status, {body, 80, 1, 84, 90, 3});
    // The 2 announces two entries, 6 and 10, each made of two ints followed by four single bytes.
    PutInts(status, {2, 6, 1});
    PutBytes(status, {1, 2, 3, 0});
    PutInts(status, {10, 100});
    PutBytes(status, {2, 1, 4, 1});
    PutInts(status, {1, 2, 3, 4, 5, 6, 1});
    WriteSeed(root, "poolrecords", "status", PickSeed(kStatus, status));

    CQMMSG chemistry(0, 12505);
    // The byte count leads the block and equals the loop's limit. The largest value is 41 * 6 =
    // 246, so none wraps in a byte.
    chemistry.PutInt(42);
    for (int i = 0; i < 42; ++i) chemistry.PutBYTE(static_cast<std::uint8_t>(i * 6));
    WriteSeed(root, "poolrecords", "chemistry", PickSeed(kChemistry, chemistry));

    CQMMSG programs(0, 12543);
    // Two rows of eight ints follow. They name ids 6 and 10, which the configuration also lists.
    // The first row's third and fourth values rise from 480 to 600, the second's fall from 1410 to
    // 90.
    programs.PutInt(2);
    PutInts(programs, {4, 6, 480, 600, 0x7F, 2, 3, 84});
    PutInts(programs, {5, 10, 1410, 90, 0x01, 4, 4, 0});
    WriteSeed(root, "poolrecords", "programs", PickSeed(kPrograms, programs));
}
