#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "common/qmmsg.h"
#include "varkel/audio/dvdplayer.h"
#include "varkel/runtime/narrowtext.h"

namespace qmtest {

// The genre names a disc player lists for the panels (its LoadGenres), in order.
inline std::vector<std::string> GenreNames(CDVDPlayer& player) {
    CQMMSG msg(0, 4701);
    player.LoadGenres(&msg);
    msg.ResetRead();
    std::int32_t unit = 0, count = 0;
    msg.GetInt(&unit);
    msg.GetInt(&count);
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) names.push_back(NarrowText(msg.GetString()));
    return names;
}

}  // namespace qmtest
