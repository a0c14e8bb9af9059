#pragma once
#include "varkel/audio/audiozone.h"

// A zone of a first-generation receiver, with its events and commands for the house's automation.
class CSunfireZone : public CAudioZone {
public:
    explicit CSunfireZone(CAudioZoneCtlr* controller) : CAudioZone(controller) {}
    ~CSunfireZone() override = default;

    void RegisterEventServer() override;
};

// A zone of a second-generation receiver: the same events, fewer commands and one condition.
class CSunfire401Zone : public CAudioZone {
public:
    explicit CSunfire401Zone(CAudioZoneCtlr* controller) : CAudioZone(controller) {}
    ~CSunfire401Zone() override = default;

    void RegisterEventServer() override;
};
