// A record from the controller to the music library's popup and playlists page, read as they read
// it: the first byte picks the record (0 the genres of the genre popup, 1 the playlists changed,
// 2 a playlist's tracks changed), the rest is its data.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "brevant/pages/media/genrepopup.h"
#include "brevant/pages/media/playlistspage.h"
#include "common/qmmsg.h"

namespace {
constexpr std::int16_t kIds[] = {4351, 4001, 4017};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1 || size - 1 > static_cast<std::size_t>(CQMMSG::MaxDataSize())) return 0;
    const int pick = data[0] % static_cast<int>(std::size(kIds));
    std::vector<std::uint32_t> words((sizeof(QMT_HEADER) + size - 1 + 3) / 4);
    QMT_HEADER header{1, kIds[pick], static_cast<std::int32_t>(size - 1)};
    std::memcpy(words.data(), &header, sizeof header);
    if (size > 1) std::memcpy(reinterpret_cast<std::uint8_t*>(words.data()) + sizeof header, data + 1, size - 1);
    CQMMSG record(reinterpret_cast<const QMT_HEADER*>(words.data()));

    static CGenrePopup* popup = new CGenrePopup(nullptr, {0, 0, 600, 400}, 1);
    static CPlaylistsPage* page = new CPlaylistsPage(nullptr, nullptr, {0, 0, 800, 480}, nullptr);
    if (pick == 0)
        popup->OnMessage(&record);
    else
        page->OnMessage(&record);
    return 0;
}
