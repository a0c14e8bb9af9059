// The genre list and the playlist change notices as the controller sends them; the first byte
// picks the record in the order of fuzz_libraryrecords.
#include "common/qmmsg.h"
#include "fuzz/pickseed.h"
#include "fuzz/seeds.h"

namespace {
enum Pick : std::uint8_t { kGenres = 0, kListsChanged = 1, kPlaylistChanged = 2 };
}  // namespace

void WriteLibraryRecordSeeds(const std::filesystem::path& root) {
    CQMMSG genres(0, 4351);
    genres.PutInt(3);
    for (int i = 0; i < 3; ++i) {
        genres.PutShort(static_cast<std::int16_t>(i % 2));
        genres.PutShort(static_cast<std::int16_t>(10 + i));
        genres.PutString(CQMString(i == 0 ? "Jazz" : i == 1 ? "Pop" : "Rock"));
    }
    WriteSeed(root, "libraryrecords", "genres", PickSeed(kGenres, genres));
    CQMMSG absurd(0, 4351);
    absurd.PutInt(0x7FFFFFFF);
    absurd.PutShort(1);
    WriteSeed(root, "libraryrecords", "absurdcount", PickSeed(kGenres, absurd));
    CQMMSG lists(0, 4001);
    lists.PutInt(6);
    WriteSeed(root, "libraryrecords", "listschanged", PickSeed(kListsChanged, lists));
    CQMMSG playlist(0, 4017);
    playlist.PutInt(2);
    playlist.PutInt(1);
    WriteSeed(root, "libraryrecords", "playlistchanged", PickSeed(kPlaylistChanged, playlist));
}
