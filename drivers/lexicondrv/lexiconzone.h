#pragma once
#include "varkel/audio/audiozone.h"

// A zone of the receiver; it registers the zone's events and commands with the core.
class CLexiconZone : public CAudioZone {
public:
    explicit CLexiconZone(CAudioZoneCtlr* controller) : CAudioZone(controller) {}
    ~CLexiconZone() override = default;

    void RegisterEventServer() override;
};
