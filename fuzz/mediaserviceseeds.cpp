// A panel on a zone playing a media system, one record per piece: the zone watched with its
// status push, its queue and state, a list and its rows, a track's details, an album played and
// added, the queue's edits, the playlists' edits, the genres and a service's browse.
#include "fuzz/pickseed.h"
#include "fuzz/seeds.h"

namespace {

// The record ids in the fuzz target's order.
enum Pick : std::uint8_t {
    kList, kRow, kDetails, kPlay, kPlayTrackRow, kDeleteTrack, kClearQueue, kPlayTrack, kDeletePlaylist, kRename,
    kAddToPlaylist, kEditPlaylist, kSave, kGenres, kGenreChoice, kRandom, kBrowse, kInfo, kTracks, kCommand,
    kStatusOn, kSubscribe
};

void Put(std::vector<std::uint8_t>& seed, std::int32_t value) {
    for (int i = 0; i < 4; ++i) seed.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> (8 * i)));
}

// A record of the ints, then a text when given (a record string: length, UTF-16 text).
void Add(std::vector<std::uint8_t>& seed, Pick pick, const std::vector<std::int32_t>& values, std::u16string_view text = {},
         bool withText = false) {
    std::vector<std::uint8_t> body;
    for (std::int32_t value : values) Put(body, value);
    if (withText) {
        Put(body, static_cast<std::int32_t>(text.size()));
        for (char16_t c : text) {
            body.push_back(static_cast<std::uint8_t>(c));
            body.push_back(static_cast<std::uint8_t>(c >> 8));
        }
    }
    seed.push_back(static_cast<std::uint8_t>(1 + body.size()));
    seed.push_back(pick);
    seed.insert(seed.end(), body.begin(), body.end());
}

}  // namespace

void WriteMediaServiceSeeds(const std::filesystem::path& root) {
    std::vector<std::uint8_t> seed;
    Add(seed, kSubscribe, {0, 300, 0});
    Add(seed, kStatusOn, {});
    Add(seed, kInfo, {0});
    Add(seed, kTracks, {0});
    Add(seed, kList, {1, 0, 0, 0});
    Add(seed, kRow, {1, 0, 0, 1, 0});
    Add(seed, kRow, {1, 0, 0, 9, 0});
    Add(seed, kDetails, {0, 0, 0, 1, 0});
    Add(seed, kPlay, {0, 2, 0, 0, 1, 1, 0});
    Add(seed, kPlayTrackRow, {0, 7, 8, 4, 0});
    Add(seed, kPlayTrack, {0, 1});
    Add(seed, kDeleteTrack, {0, 0});
    Add(seed, kCommand, {0, 5009, 0, 0});
    Add(seed, kClearQueue, {0});
    WriteSeed(root, "mediaservice", "queue", seed);

    std::vector<std::uint8_t> playlists;
    Add(playlists, kList, {6, 0, 0, 0});
    Add(playlists, kRename, {0, 2}, u"Long Drive", true);
    Add(playlists, kAddToPlaylist, {0, 2, 1, 0, 0, 1});
    Add(playlists, kEditPlaylist, {0, 2, 1, 2});
    Add(playlists, kSave, {0, 32767}, u"Road Trip", true);
    Add(playlists, kDeletePlaylist, {2, 0});
    Add(playlists, kGenres, {});
    Add(playlists, kGenreChoice, {1, 1});
    Add(playlists, kRandom, {});
    Add(playlists, kBrowse, {90401, 0, 0, 0});
    WriteSeed(root, "mediaservice", "playlists", playlists);
}
