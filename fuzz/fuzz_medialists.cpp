// A record from the controller to the panel's long media lists, read as they read it: the first
// byte picks the record and the list or row it goes to, the rest is its data. The lists live on,
// so that row answers also meet rows that earlier list replies made.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "brevant/pages/media/library/albumartitem.h"
#include "brevant/pages/media/library/albumartlist.h"
#include "brevant/pages/media/library/albumartrow.h"
#include "brevant/pages/media/library/albumlist.h"
#include "brevant/pages/media/library/artistlist.h"
#include "brevant/pages/media/library/genrelist.h"
#include "brevant/pages/media/kit/lbaudioitem.h"
#include "brevant/pages/media/kit/playlistlist.h"
#include "brevant/pages/media/library/tracklist.h"
#include "brevant/ui/theme.h"
#include "common/qmmsg.h"
#include "fuzz/keptstate.h"

namespace {

// Picks: 0 letter counts to the artists, 1 counts to the genres, 2 counts to the albums of an
// artist (with art), 3 an entry and 4 a text to an artist row, 5 an entry and 6 a text to an
// album row, 7 progress, 8 counts to the playlists, 9 letter counts to all tracks, 10 counts to
// a playlist's tracks, 11 letter counts and 12 progress to the album art list, 13 an answer to
// its first album.
constexpr std::int16_t kIds[] = {4065, 4065, 4065, 4067, 4068, 4067, 4068, 4010, 4065, 4065, 4065, 4065, 4010, 4067};

struct Lists {
    Lists() {
        artists.SetColumns(3);
        albums.RequestByArtist(1);
        allTracks.RequestAll();
        playlistTracks.RequestByPlaylist(2);
    }
    // The panel's built-in look, made the current one as the panel does at its start, so that the
    // rows have their height and only the rows in view are asked for and drawn.
    struct CurrentLook {
        CurrentLook() { g_pTheme = &theme; }
        CTheme theme;
    } look;
    CArtistList artists{nullptr, {0, 0, 400, 300}, nullptr, 1, 2, 3, 0};
    CGenreList genres{nullptr, {0, 0, 400, 300}, nullptr, 1, 2, 3, 0};
    CAlbumList albums{nullptr, {0, 0, 400, 300}, nullptr, 1, 2, 3, 0, 1};
    CPlaylistList playlists{nullptr, {0, 0, 400, 300}, nullptr, 1, 2, 3};
    CTrackList allTracks{nullptr, {0, 0, 400, 300}, nullptr, 1, 2, 3, 0};
    CTrackList playlistTracks{nullptr, {0, 0, 400, 300}, nullptr, 1, 2, 3, 2};
    CAlbumArtList covers{nullptr, {0, 0, 400, 300}, 1, nullptr};
};

CLBAudioItem* FirstRow(CAudioListBox& list) { return static_cast<CLBAudioItem*>(list.GetItemAt(0)); }

}  // namespace

// The lists live from one input to the next (see keptstate.h).
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) { return KeepStateBetweenInputs(argc, argv); }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1 || size - 1 > static_cast<std::size_t>(CQMMSG::MaxDataSize())) return 0;
    const int pick = data[0] % static_cast<int>(std::size(kIds));
    std::vector<std::uint32_t> words((sizeof(QMT_HEADER) + size - 1 + 3) / 4);
    QMT_HEADER header{1, kIds[pick], static_cast<std::int32_t>(size - 1)};
    std::memcpy(words.data(), &header, sizeof header);
    if (size > 1) std::memcpy(reinterpret_cast<std::uint8_t*>(words.data()) + sizeof header, data + 1, size - 1);
    CQMMSG record(reinterpret_cast<const QMT_HEADER*>(words.data()));

    static Lists* lists = new Lists;
    switch (pick) {
        case 0: lists->artists.OnMessage(&record); break;
        case 1: lists->genres.OnMessage(&record); break;
        case 2: lists->albums.OnMessage(&record); break;
        case 3:
        case 4:
            if (CLBAudioItem* row = FirstRow(lists->artists)) row->OnMessage(&record);
            break;
        case 5:
        case 6:
            if (CLBAudioItem* row = FirstRow(lists->albums)) row->OnMessage(&record);
            break;
        case 8: lists->playlists.OnMessage(&record); break;
        case 9: lists->allTracks.OnMessage(&record); break;
        case 10: lists->playlistTracks.OnMessage(&record); break;
        case 11:
        case 12: lists->covers.OnMessage(&record); break;
        case 13:
            if (auto* row = static_cast<CAlbumArtRow*>(lists->covers.GetItemAt(0))) row->First()->OnMessage(&record);
            break;
        default: lists->genres.OnMessage(&record); break;
    }
    return 0;
}
