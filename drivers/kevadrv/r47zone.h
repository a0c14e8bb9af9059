#pragma once
#include "varkel/audio/audiozone.h"
#include "varkel/runtime/qmtimer.h"

// A zone of the makers' zone controller: the core's zone with the last volume sent to the device
// and the time since, so that reports do not undo a volume the user has just set.
class CR47Zone : public CAudioZone {
public:
    explicit CR47Zone(CAudioZoneCtlr* controller) : CAudioZone(controller) {}
    void RegisterEventServer() override;

    int m_nLastScaledVolume = -1;  // none sent yet
    CQMTimer m_volumeTimer;
};
