#pragma once
#include <cstdint>
#include <string>
#include <utility>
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

// A disc player of genres and, for every genre, the same movies; it keeps the commands it ran.
class FakeDiscPlayer : public CDVDPlayer {
public:
    FakeDiscPlayer() : CDVDPlayer(nullptr, 1) {}
    int LoadGenres(CQMMSG* record) override {
        record->PutInt(0);
        record->PutInt(static_cast<int>(genres.size()));
        for (const std::string& genre : genres) record->PutString(CQMString(genre.c_str()));
        return 1;
    }
    int LoadList(int genre, CQMMSG* record) override {
        listed.push_back(genre);
        record->PutInt(0);
        record->PutInt(static_cast<int>(movies.size()) + missing);
        for (const auto& [id, title] : movies) {
            record->PutInt(id);
            record->PutInt(0);
            record->PutString(CQMString(title.c_str()));
        }
        return 1;
    }
    int ExecuteCommand(int command, int value) override {
        commands.emplace_back(command, value);
        return 1;
    }
    std::vector<std::string> genres;
    std::vector<std::pair<int, std::string>> movies;
    // Movies the record announces and does not hold.
    int missing = 0;
    std::vector<int> listed;
    std::vector<std::pair<int, int>> commands;
};

}  // namespace qmtest
