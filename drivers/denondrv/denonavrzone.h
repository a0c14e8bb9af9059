#pragma once
#include "varkel/audio/audiozone.h"
#include "varkel/runtime/qmtimer.h"

// One zone of a Denon receiver, with what the receiver component remembers of it.
class CDenonAVRZone : public CAudioZone {
public:
    static constexpr int kFlatTone = 50;

    explicit CDenonAVRZone(CAudioZoneCtlr* controller) : CAudioZone(controller) {}
    ~CDenonAVRZone() override = default;

    // The zone's events, commands and condition for the house's automation.
    void RegisterEventServer() override;

    // Restarted whenever a volume command for the zone is queued, so the receiver's echoes of it
    // do not move the zone's level back.
    CQMTimer volumeTimer;
    // The last bass and treble levels sent to or reported by the receiver, in receiver units.
    int lastBass = kFlatTone;
    int lastTreble = kFlatTone;
};
