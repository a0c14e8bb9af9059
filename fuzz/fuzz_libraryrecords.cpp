// A record from the controller to the music library's popup and playlists page, read as they read
// it: the first byte picks the record (0 the genres of the genre popup, 1 the playlists changed,
// 2 a playlist's tracks changed), the rest is its data.
#include <cstddef>
#include <cstdint>

#include "brevant/pages/media/kit/genrepopup.h"
#include "brevant/pages/media/library/playlistspage.h"
#include "fuzz/pickedrecord.h"

namespace {
constexpr std::int16_t kIds[] = {4351, 4001, 4017};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (!PickedRecord::Fits(size)) return 0;
    PickedRecord record(data, size, kIds);
    static CGenrePopup* popup = new CGenrePopup(nullptr, {0, 0, 600, 400}, 1);
    static CPlaylistsPage* page = new CPlaylistsPage(nullptr, nullptr, {0, 0, 800, 480}, nullptr);
    if (record.MessageID() == 4351)
        popup->OnMessage(record.get());
    else
        page->OnMessage(record.get());
    return 0;
}
