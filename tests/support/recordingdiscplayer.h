#pragma once
#include <string>
#include <utility>
#include <vector>

#include "common/qmmsg.h"
#include "varkel/audio/dvdplayer.h"

namespace qmtest {

// A disc player of genres and, for every genre, the same movies; it keeps the commands it ran.
class DiscPlayer : public CDVDPlayer {
public:
    DiscPlayer() : CDVDPlayer(nullptr, 1) {}
    int LoadGenres(CQMMSG* record) override {
        record->PutInt(0);
        record->PutInt(static_cast<int>(genres.size()) + missingGenres);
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
    // "Genre 0" to "Genre n-1".
    void SetGenres(int n) {
        genres.clear();
        for (int i = 0; i < n; ++i) genres.push_back("Genre " + std::to_string(i));
    }
    std::vector<std::string> genres;
    // Genres and movies the records announce and do not hold.
    int missingGenres = 0;
    std::vector<std::pair<int, std::string>> movies;
    int missing = 0;
    std::vector<int> listed;
    std::vector<std::pair<int, int>> commands;
};

}  // namespace qmtest
