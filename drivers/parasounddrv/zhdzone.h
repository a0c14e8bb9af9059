#pragma once
#include "varkel/audio/audiozone.h"

// The Zhd's one zone; it registers the zone's events and commands with the core.
class CZhdZone : public CAudioZone {
public:
    explicit CZhdZone(CAudioZoneCtlr* controller) : CAudioZone(controller) {}
    ~CZhdZone() override = default;

    void RegisterEventServer() override;
};
