// About 35 executions a second (sanitized Debug, machine load 9): a record of a few bytes may give a
// list up to the 100,000 rows the remote holds, and each row is an item of its own, made and freed.
// The core's records to the remote's music lists and service levels (see musicrecords.h); no record
// may read past its end.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "drivers/pk7drv/pk7audioservicewnd.h"
#include "drivers/pk7drv/pk7medialibwnd.h"
#include "drivers/pk7drv/pk7serverclient.h"
#include "fuzz/musicrecords.h"
#include "varkel/audio/audioservice.h"
#include "varkel/audio/audiosystem.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 64 * 1024) return 0;
    CAudioSystem system(nullptr);
    CAudioService service(5, &system);
    CPK7ServerClient client;
    CPK7MediaLibWnd artists(nullptr, CQMRect(0, 22, 240, 276), &client, &system, nullptr, CPK7MediaLibWnd::kArtists, 0, 0);
    CPK7AudioServiceWnd level(nullptr, CQMRect(0, 22, 240, 276), &client, &system, nullptr, 0, 0, CQMString("Radio"), &service);
    FeedMusicRecords<CPK7SortItem>(data, size, artists, level);
    return 0;
}
