#include "drivers/devicepages/discgenres.h"

#include <cstdint>

#include "common/qmmsg.h"
#include "varkel/audio/dvdplayer.h"

// The record: an int, the count, the names.
std::vector<CQMString> LoadDiscGenres(CDVDPlayer* player) {
    std::vector<CQMString> genres;
    if (!player) return genres;
    CQMMSG record(0, 0);
    player->LoadGenres(&record);
    record.ResetRead();
    std::int32_t unused = 0;
    std::int32_t count = 0;
    CQMString name;
    if (record.GetInt(&unused) && record.GetInt(&count))
        for (std::int32_t i = 0; i < count && record.GetString(name); ++i) genres.push_back(name);
    return genres;
}
