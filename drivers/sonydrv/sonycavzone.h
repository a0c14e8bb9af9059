#pragma once
#include "varkel/audio/audiozone.h"

// One zone of the receiver, with the mute state the receiver last reported.
class CSonyCAVZone : public CAudioZone {
public:
    explicit CSonyCAVZone(CAudioZoneCtlr* controller) : CAudioZone(controller) {}
    ~CSonyCAVZone() override = default;

    void RegisterEventServer() override;

    int m_bDeviceMute = 0;
};
