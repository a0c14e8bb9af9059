#pragma once
#include <cstdint>
#include <vector>

#include "common/qmstring.h"
#include "varkel/runtime/qmtimer.h"

class CServerClient;

// The controller's preset list as one zone's panels see it, kept a while after it arrived, with
// the panel requests that wait for it.
struct CPresetConfig {
    struct Requester {
        CServerClient* client;
        std::int16_t senderId;
    };

    explicit CPresetConfig(int zoneIndex) : zone(zoneIndex) {}

    // The text of a preset: its frequency from the 16-bit id (FM ids carry MHz and tenths in
    // their two bytes, AM ids hundreds of kHz and the rest), then its name.
    static CQMString PresetText(int id, const char* name);

    int zone;
    std::vector<CQMString> presets;
    CQMTimer age;
    int ready = 0;
    std::vector<Requester> requesters;
};
