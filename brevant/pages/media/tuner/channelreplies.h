#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "brevant/ui/icon.h"
#include "common/qmstring.h"

class CQMMSG;

// What the controller tells the satellite channel browser and the TV channel page. The readers
// bound every count by the bytes the record holds and stop at the first entry that cannot be read
// whole, keeping the entries before it.
struct CTunerGenre {
    std::int32_t id = 0;
    CQMString name;
};

struct CTunerChannel {
    std::int32_t id = 0;
    CQMString name;
    std::unique_ptr<CIcon> logo;  // null when the record carried no image or one that cannot be read
};

struct CTvChannelNames {
    static constexpr int kNames = 10;
    CQMString title;
    std::int32_t pageKey = 0;
    std::int32_t pageIndex = 0;
    std::vector<CQMString> names;  // at most kNames, in order
};

// 4601: count, count x {genre id, name}; false without the count.
bool ReadTunerGenres(CQMMSG* record, std::vector<CTunerGenre>* genres);
// 4603: count, count x {channel id, name, logo image item}; false without the count.
bool ReadTunerChannels(CQMMSG* record, std::vector<CTunerChannel>* channels);
// 4611: title, page key, page index, up to ten names; false without the title, key and index.
bool ReadTvChannelNames(CQMMSG* record, CTvChannelNames* page);
