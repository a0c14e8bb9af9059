// A movie unit's records and a cover's picture answers, in the order of fuzz_discreplies' first
// byte.
#include "brevant/graphics/tests/jpegmaker.h"
#include "common/qmmsg.h"
#include "fuzz/pickseed.h"
#include "fuzz/seeds.h"
#include "tests/support/photorecords.h"

namespace {

constexpr int kUnit = 7;

CQMMSG UnitRecord(std::int16_t id) {
    CQMMSG record(0, id);
    record.PutInt(kUnit);
    return record;
}

}  // namespace

void WriteDiscSeeds(const std::filesystem::path& root) {
    CQMMSG genres = UnitRecord(4701);
    genres.PutInt(3);
    for (const char* name : {"Action", "Drama", "Kids"}) genres.PutString(CQMString(name));
    WriteSeed(root, "discreplies", "genres", PickSeed(0, genres));

    CQMMSG titles = UnitRecord(4691);
    titles.PutInt(2);
    for (int i = 0; i < 2; ++i) {
        titles.PutInt(101 + i);
        titles.PutInt(0);
        titles.PutString(CQMString(i ? "Slot 12" : "Heat"));
    }
    WriteSeed(root, "discreplies", "titles", PickSeed(1, titles));

    CQMMSG state = UnitRecord(4693);
    for (int value : {1001, 3, 101, 202, 303}) state.PutInt(value);
    WriteSeed(root, "discreplies", "state", PickSeed(2, state));

    // A blank cover for each name: the slot number, nothing, the name written on it.
    const std::vector<std::uint8_t> jpeg = MakeJpeg(90, 120, [](int, int) { return Rgb8{0, 0, 0}; });
    const std::vector<std::uint8_t> answer = photolibrary::Image(5, jpeg).data;
    for (std::uint8_t name = 0; name < 3; ++name) {
        std::vector<std::uint8_t> bytes{static_cast<std::uint8_t>(3 + 4 * name)};
        bytes.insert(bytes.end(), answer.begin(), answer.end());
        WriteSeed(root, "discreplies", "cover" + std::to_string(name), bytes);
    }
}
