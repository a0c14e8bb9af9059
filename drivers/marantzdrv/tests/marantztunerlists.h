/*
 * Reads back what a tuner writes into a message, so tests can compare preset names and the
 * drop-list setting as plain values; the message is rewound with ResetRead before reading.
 */
#pragma once
#include <string>
#include <vector>

#include "common/qmmsg.h"
#include "varkel/audio/audiotuner.h"
#include "varkel/runtime/narrowtext.h"

// The tuner's preset list as the core sends it: the count and the names.
inline std::vector<std::string> PresetNames(CAudioTuner* tuner) {
    CQMMSG msg(0, 0);
    tuner->LoadPresetInfo(nullptr, &msg, nullptr);
    msg.ResetRead();
    std::vector<std::string> names;
    const int count = msg.X_GetInt();
    for (int i = 0; i < count; ++i) {
        // The fields must be read in the order they were written; leaving one out would shift all
        // that follow.
        msg.X_GetInt();
        names.push_back(NarrowText(msg.GetString()));
        msg.GetString();
        msg.X_GetInt();
        msg.X_GetInt();
    }
    return names;
}

inline int DropListValue(CAudioTuner* tuner) {
    CQMMSG msg(0, 0);
    tuner->LoadConfigDropList(&msg);
    msg.ResetRead();
    return msg.X_GetInt();
}

