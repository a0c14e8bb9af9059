#pragma once
#include "varkel/audio/audiozone.h"

// The events of a zone on the bus; the matrix's zones add one.
void RegisterBusZoneEvents(CAudioZone& zone, bool matrix);

// A zone of the amplifier: the core's zone with the amplifier's events.
class CN4Zone : public CAudioZone {
public:
    explicit CN4Zone(CAudioZoneCtlr* controller) : CAudioZone(controller) {}
    void RegisterEventServer() override { RegisterBusZoneEvents(*this, false); }
};
