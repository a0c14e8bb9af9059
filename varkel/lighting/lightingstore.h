#pragma once
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "common/qmstring.h"
#include "varkel/lighting/lightingkeypad.h"
#include "varkel/lighting/lightingscene.h"
#include "varkel/lighting/lightschedule.h"

// What the lighting server keeps, behind its calls (varkel/lightingserver.h).
struct CLightingStore {
    // What the house data saved, until the house is built with it.
    struct CSaved {
        std::vector<CLightingScene> scenes;
        std::vector<CLightSchedule> schedules;
    };

    std::recursive_mutex lock;
    std::vector<std::unique_ptr<CLightingKeypad>> keypads;
    std::vector<std::unique_ptr<CLightingKeypad>> templates;
    std::vector<std::unique_ptr<CLightingScene>> scenes;
    std::vector<CLightSchedule> schedules;
    struct CRoom {
        CQMString name;
        int groupId;
        int loadsId;
    };
    std::vector<CRoom> rooms;
    std::optional<std::pair<double, double>> location;
    std::optional<CSaved> saved;
    // The last minute the schedules were looked at: day (year, month, day) and minute.
    std::optional<std::pair<int, int>> lastMinute;

    static CLightingStore& Instance();
    CLightingScene* SceneByID(int id);
};
