// The core's records to the keypads' music lists and service levels (see musicrecords.h); no record
// may read past its end.
#include <cstddef>
#include <cstdint>

#include "drivers/korbixdrv/ukoaudioservicewnd.h"
#include "drivers/korbixdrv/ukomedialibwnd.h"
#include "drivers/korbixdrv/ukoserverclient.h"
#include "fuzz/musicrecords.h"
#include "varkel/audio/audioservice.h"
#include "varkel/audio/audiosystem.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 64 * 1024) return 0;
    CAudioSystem system(nullptr);
    CAudioService service(5, &system);
    CUKOServerClient client;
    CUKOMediaLibWnd artists(nullptr, CQMRect(0, 35, 220, 141), &client, &system, nullptr, kMusicArtists, 0, 0);
    CUKOAudioServiceWnd level(nullptr, CQMRect(0, 35, 220, 141), &client, &system, nullptr, 0, 0, CQMString("Radio"), &service);
    FeedMusicRecords<CUKOSortItem>(data, size, artists, level);
    return 0;
}
