// A web page of the F.Series server as the library queries read it: each kind of list's header,
// data and row lines, its columns and keys, from the first page and a later offset; and as a
// zone's play-queue page, and as the firmware-4 share reads its artists, albums and tracks.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "drivers/requestdrv/request4pages.h"
#include "drivers/requestdrv/requestdbproc.h"
#include "drivers/requestdrv/requestenumeration.h"
#include "varkel/runtime/htmlpage.h"

namespace {
constexpr int kListTypes[] = {0, 1, 2, 3, 4, 5, 6, 7, 12, 13, 14, 15, 16, 17, 99};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const CHTMLPage page(std::string(reinterpret_cast<const char*>(data), size));
    for (int type : kListTypes)
        for (int offset : {0, 100}) {
            auto query = std::make_shared<CReQuestDBProc>(type, 0, 0, 0);
            int total = 0;
            query->ReadPage(page, offset, "Key", "Album", &total);
        }
    for (int offset : {0, 2}) {
        std::vector<CPlayQueueEntry> entries;
        int count = 0;
        const int n = ReadPlayQueuePage(page, offset, entries, &count);
        if (count < 0 || static_cast<int>(entries.size()) > (n > 0 ? n : 0)) __builtin_trap();
    }
    for (int offset : {0, 1}) {
        CRequest4Page list;
        std::vector<CRequest4Artist> artists;
        std::vector<CRequest4Album> albums;
        std::vector<CRequest4TrackRow> tracks;
        std::string genre;
        const int limits[] = {ReadRequest4Artists(page, offset, artists, list), ReadRequest4Albums(page, offset, albums, list),
                              ReadRequest4Tracks(page, offset, tracks, genre, list)};
        const std::size_t read[] = {artists.size(), albums.size(), tracks.size()};
        for (int i = 0; i < 3; ++i)
            if (static_cast<int>(read[i]) > (limits[i] > 0 ? limits[i] : 0)) __builtin_trap();
        if (list.count < 0 || genre.empty()) __builtin_trap();
    }
    return 0;
}
