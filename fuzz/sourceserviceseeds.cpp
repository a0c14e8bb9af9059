// A panel on a zone's tuner, one record per piece: the tuner chosen, its state, a tune, a seek,
// a band, the favourites added, listed, recalled, renamed and removed, the satellite browser, a
// TV channel page, the zone's settings layout and listen modes, and a player's keys.
#include "fuzz/pickseed.h"
#include "fuzz/seeds.h"

namespace {

// The record ids in the fuzz target's order.
enum Pick : std::uint8_t {
    kSelect, kInfo, kCommand, kPresets, kAdd, kRename, kDelete, kRecall, kStore, kRecallSatellite, kGenres,
    kChannels, kTuneChannel, kTvPage, kLayout, kModes, kSetLevel, kLevels, kButton, kPad, kButtonKey, kPadKey,
    kStatusOn, kTracks
};

void Put(std::vector<std::uint8_t>& seed, std::int32_t value) {
    for (int i = 0; i < 4; ++i) seed.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> (8 * i)));
}

void AddPickedInts(std::vector<std::uint8_t>& seed, Pick pick, const std::vector<std::int32_t>& values) {
    seed.push_back(static_cast<std::uint8_t>(1 + 4 * values.size()));
    seed.push_back(pick);
    for (std::int32_t value : values) Put(seed, value);
}

// A rename: {id, satellite mode, word, name (a record string: length, UTF-16 text), zone}.
void AddRename(std::vector<std::uint8_t>& seed, std::int32_t id) {
    const char16_t name[] = u"Jazz";
    std::vector<std::uint8_t> body;
    for (std::int32_t value : {id, 0, 3100}) Put(body, value);
    Put(body, 4);
    for (char16_t c : std::u16string_view(name)) {
        body.push_back(static_cast<std::uint8_t>(c));
        body.push_back(static_cast<std::uint8_t>(c >> 8));
    }
    Put(body, 0);
    seed.push_back(static_cast<std::uint8_t>(1 + body.size()));
    seed.push_back(kRename);
    seed.insert(seed.end(), body.begin(), body.end());
}

}  // namespace

void WriteSourceServiceSeeds(const std::filesystem::path& root) {
    std::vector<std::uint8_t> seed;
    AddPickedInts(seed, kStatusOn, {});
    AddPickedInts(seed, kSelect, {0, 1, 3100, 32767});
    AddPickedInts(seed, kInfo, {0});
    AddPickedInts(seed, kCommand, {0, 5014, 3103, 0});
    AddPickedInts(seed, kCommand, {0, 5013, 981, 0});
    AddPickedInts(seed, kCommand, {0, 5009, 0, 0});
    AddPickedInts(seed, kCommand, {0, 5005, 1, 2});
    AddPickedInts(seed, kAdd, {0, 0});
    AddPickedInts(seed, kPresets, {0, 3100, 0});
    AddPickedInts(seed, kRecall, {0, 1});
    AddRename(seed, 1);
    AddPickedInts(seed, kStore, {0, 2});
    AddPickedInts(seed, kDelete, {1, 0});
    AddPickedInts(seed, kRecallSatellite, {0, 1});
    AddPickedInts(seed, kTracks, {0});
    WriteSeed(root, "sourceservice", "tuner", seed);

    std::vector<std::uint8_t> pages;
    AddPickedInts(pages, kGenres, {3101});
    AddPickedInts(pages, kChannels, {1001, 1});
    AddPickedInts(pages, kTuneChannel, {0, 20});
    AddPickedInts(pages, kTvPage, {0, 5038, 0});
    AddPickedInts(pages, kTvPage, {0, 5031, 7});
    AddPickedInts(pages, kLayout, {0, 0});
    AddPickedInts(pages, kModes, {0, 0});
    AddPickedInts(pages, kLevels, {0});
    AddPickedInts(pages, kSetLevel, {0, 2, 1});
    AddPickedInts(pages, kButton, {1852, 0});
    AddPickedInts(pages, kPad, {5, 1864, 0});
    AddPickedInts(pages, kButtonKey, {0, 1854, 16384});
    AddPickedInts(pages, kPadKey, {0, 1865, 32768});
    WriteSeed(root, "sourceservice", "pages", pages);
}
