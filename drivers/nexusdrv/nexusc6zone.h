#pragma once
#include "varkel/audio/audiozone.h"

// A zone of the C-6; it registers the zone's events, commands and condition with the core.
class CNexusC6Zone : public CAudioZone {
public:
    explicit CNexusC6Zone(CAudioZoneCtlr* controller) : CAudioZone(controller) {}
    ~CNexusC6Zone() override = default;

    void RegisterEventServer() override;
};
