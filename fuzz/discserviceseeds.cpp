// A movie library's use of a changer, one record per piece: its subscription, genres, a genre's
// titles, the play state, a play, covers, bad units and a client that goes.
#include "fuzz/pickseed.h"
#include "fuzz/seeds.h"

namespace {

// The record ids in the fuzz target's order.
enum Pick : std::uint8_t { kTitles, kStatus, kSelect, kSubscribe, kUnsubscribe, kGenres, kCover };

}  // namespace

void WriteDiscServiceSeeds(const std::filesystem::path& root) {
    for (std::int32_t player : {0, 1}) {
        std::vector<std::uint8_t> seed;
        AddPickedInts(seed, kSubscribe, {player, 9});
        AddPickedInts(seed, kGenres, {player});
        AddPickedInts(seed, kTitles, {player, 1});
        AddPickedInts(seed, kTitles, {player, 0});
        AddPickedInts(seed, kStatus, {player});
        AddPickedInts(seed, kSelect, {player, 1849, 1 << 16 | 1});
        AddPickedInts(seed, kCover, {11, 160, 120, player, 1, 1});
        AddPickedInts(seed, kCover, {11, 5000, 120, player, 1, 1});
        AddPickedInts(seed, kTitles, {77, 0});
        AddPickedInts(seed, kSelect, {player});
        seed.push_back(1);
        seed.push_back(0xFF);
        AddPickedInts(seed, kUnsubscribe, {player, 9});
        WriteSeed(root, "discservice", player ? "dvd-changer" : "bluray-changer", seed);
    }
}
