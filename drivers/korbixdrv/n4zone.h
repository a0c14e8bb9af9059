#pragma once
#include "varkel/audio/audiozone.h"

// A zone of the amplifier: the core's zone with the amplifier's events.
class CN4Zone : public CAudioZone {
public:
    explicit CN4Zone(CAudioZoneCtlr* controller) : CAudioZone(controller) {}
    void RegisterEventServer() override;
};
