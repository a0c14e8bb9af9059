// A panel's use of a peripheral's page and of a zone's keypad page, one record per piece: the
// subscriptions, the page, the list and its moves, the buttons, a row's code and a client that goes.
#include "fuzz/pickseed.h"
#include "fuzz/seeds.h"

namespace {

// The record ids in the fuzz target's order.
enum Pick : std::uint8_t {
    kSubscribe, kUnsubscribe, kPage, kList, kScroll, kGoTo, kCustom, kCustomText, kZonePage, kZoneCode, kWatchZone, kLeaveZone
};

}  // namespace

void WriteKeypadServiceSeeds(const std::filesystem::path& root) {
    std::vector<std::uint8_t> seed;
    AddPickedInts(seed, kSubscribe, {0, 9});
    AddPickedInts(seed, kPage, {0});
    AddPickedInts(seed, kList, {0});
    AddPickedInts(seed, kScroll, {0, 3});
    AddPickedInts(seed, kGoTo, {0, 2, 1});
    AddPickedInts(seed, kCustom, {0, 12});
    AddPickedInts(seed, kZoneCode, {0, 5});
    AddPickedInts(seed, kZonePage, {1});
    AddPickedInts(seed, kWatchZone, {1, 10, 1});
    AddPickedInts(seed, kZoneCode, {0, 5});
    AddPickedInts(seed, kLeaveZone, {1, 10});
    AddPickedInts(seed, kPage, {77});
    seed.push_back(1);
    seed.push_back(0xFF);
    AddPickedInts(seed, kUnsubscribe, {0, 9});
    WriteSeed(root, "keypadservice", "peripheral-and-zone", seed);
}
