#pragma once
#include <cstddef>
#include <cstdint>

#include "common/qmmsg.h"
#include "fuzz/fuzzinput.h"

// The remotes' and keypads' music targets' input: its pieces (see ForEachChunk) are records, each
// led by a byte choosing its id (4010, 4065, 4053, 4067, 4068) and its reader (the artists' list,
// a service level, the list's first row); after each the level's first entries are touched.
template <typename Row, typename List, typename Level>
void FeedMusicRecords(const std::uint8_t* data, std::size_t size, List& artists, Level& level) {
    constexpr std::int16_t kIds[] = {4010, 4065, 4053, 4067, 4068};
    ForEachChunk(data, size, [&](const std::uint8_t* piece, std::size_t n) {
        if (n == 0) return;
        CQMMSG record(0, kIds[piece[0] % 5]);
        record.PutData(piece + 1, static_cast<int>(n - 1));
        record.ResetRead();
        switch (piece[0] / 5 % 3) {
            case 0: artists.OnRecord(&record); break;
            case 1: level.OnRecord(&record); break;
            default:
                if (auto* row = dynamic_cast<Row*>(artists.Item(0))) row->OnRecord(&record);
                break;
        }
        for (int i = 0; i < level.Count() && i < 4; ++i) level.Select(i);
        artists.Tick();
    });
}
