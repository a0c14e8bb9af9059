#pragma once
#include <vector>

#include "common/qmstring.h"

// One command of a lighting schedule's event: run a house scene, or give a device an action (a
// lighting state value).
struct CLightCommand {
    int sceneId = 0;  // nonzero: the scene; else the device action
    int componentId = 0;
    int deviceId = 0;
    int action = 0;
    bool operator==(const CLightCommand&) const = default;
};

// A time of a lighting schedule and what runs then: kind 0 sunrise and 1 sunset, each with an
// offset in minutes (-720 to 720), or 2 a clock minute (0-1440).
struct CLightEvent {
    static constexpr int kSunrise = 0;
    static constexpr int kSunset = 1;
    static constexpr int kClock = 2;

    CQMString name;
    int kind = kClock;
    int minutes = 0;
    std::vector<CLightCommand> commands;

    static bool ValidTime(int kind, int minutes);
};

// A lighting schedule: the house modes it runs in (bit n for mode n) and its events in order.
struct CLightSchedule {
    int modes = 1;
    std::vector<CLightEvent> events;
};
