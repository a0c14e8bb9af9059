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

// The record: an int, the count, then per movie its id, an int and its title.
std::vector<GenreMovie> GenreMovies(CDVDPlayer* player, int genre) {
    std::vector<GenreMovie> movies;
    CQMMSG record(0, 0);
    if (player) player->LoadList(genre, &record);
    record.ResetRead();
    std::int32_t unused = 0;
    std::int32_t count = 0;
    if (!record.GetInt(&unused) || !record.GetInt(&count)) return movies;
    for (std::int32_t i = 0; i < count; ++i) {
        std::int32_t id = 0;
        CQMString title;
        if (!record.GetInt(&id) || !record.GetInt(&unused) || !record.GetString(title)) break;
        movies.push_back({id, title});
    }
    return movies;
}
