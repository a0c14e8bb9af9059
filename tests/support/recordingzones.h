#pragma once
#include <string>
#include <vector>

#include "varkel/audio/audiosource.h"
#include "varkel/audio/audiozone.h"
#include "varkel/audio/audiozonectlr.h"

namespace qmtest {

// A zone controller of the test's own: its zones (ids given by the core) and two sources; it
// writes down the listen modes, sound adjustments, universal codes, zone commands, all-zones-off
// and source selections it is asked for.
class TestZones : public CAudioZoneCtlr {
public:
    explicit TestZones(int zones) : CAudioZoneCtlr(nullptr) {
        for (int i = 0; i < zones; ++i) AddZone(new CAudioZone(this));
        for (const char* name : {"DVD", "Radio"}) {
            auto* source = new CAudioSource;
            source->SetDisplayName(CQMString(name));
            AddSource(source);
        }
    }
    int ExecuteListenMode(CServerClient* client, CAudioZone* zone, int category, int option) override {
        calls.push_back("mode " + std::to_string(category) + " " + std::to_string(option));
        return CAudioZoneCtlr::ExecuteListenMode(client, zone, category, option);
    }
    int AdjustSound(CAudioZone*, int attribute, int value) override {
        calls.push_back("sound " + std::to_string(attribute) + " " + std::to_string(value));
        return adjusts;
    }
    int TurnOffAllZones() override {
        calls.push_back("all zones off");
        return 1;
    }
    int ExecuteUniversal(CAudioZone*, int code, int flags) override {
        calls.push_back("universal " + std::to_string(code) + " " + std::to_string(flags));
        return 1;
    }
    int ZoneCommand(CAudioZone* zone, int command, int param1, int param2) override {
        zoneCommands.push_back(command);
        return CAudioZoneCtlr::ZoneCommand(zone, command, param1, param2);
    }
    // As a device reports it: the zone is on, listening to the source.
    int SetActiveSource(CAudioZone* zone, CAudioSource* source) override {
        calls.push_back("select " + std::to_string(source->ID()));
        zone->RegisterIsOn(1, 0);
        zone->RegisterCurrentSource(source->ID());
        return 1;
    }

    std::vector<std::string> calls;
    std::vector<int> zoneCommands;
    int adjusts = 1;
};

}  // namespace qmtest
