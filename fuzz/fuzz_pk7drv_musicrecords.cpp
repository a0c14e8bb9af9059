// The core's records to the remote's music lists: the input's pieces (see ForEachChunk) are
// records, each led by a byte choosing its id (4010, 4065, 4053, 4067, 4068) and its reader (the
// artists' list, a service level, the list's first row); no record may read past its end.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "common/qmmsg.h"
#include "drivers/pk7drv/pk7audioservicewnd.h"
#include "drivers/pk7drv/pk7medialibwnd.h"
#include "drivers/pk7drv/pk7serverclient.h"
#include "fuzz/fuzzinput.h"
#include "varkel/audio/audioservice.h"
#include "varkel/audio/audiosystem.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 64 * 1024) return 0;
    constexpr std::int16_t kIds[] = {4010, 4065, 4053, 4067, 4068};
    CAudioSystem system(nullptr);
    CAudioService service(5, &system);
    CPK7ServerClient client;
    CPK7MediaLibWnd artists(nullptr, CQMRect(0, 22, 240, 276), &client, &system, nullptr, CPK7MediaLibWnd::kArtists, 0, 0);
    CPK7AudioServiceWnd level(nullptr, CQMRect(0, 22, 240, 276), &client, &system, nullptr, 0, 0, CQMString("Radio"), &service);
    ForEachChunk(data, size, [&](const std::uint8_t* piece, std::size_t n) {
        if (n == 0) return;
        CQMMSG record(0, kIds[piece[0] % 5]);
        record.PutData(piece + 1, static_cast<int>(n - 1));
        record.ResetRead();
        switch (piece[0] / 5 % 3) {
            case 0: artists.OnRecord(&record); break;
            case 1: level.OnRecord(&record); break;
            default:
                if (auto* row = dynamic_cast<CPK7SortItem*>(artists.Item(0))) row->OnRecord(&record);
                break;
        }
        for (int i = 0; i < level.Count() && i < 4; ++i) level.Select(i);
    });
    return 0;
}
