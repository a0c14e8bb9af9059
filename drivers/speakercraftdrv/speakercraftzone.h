#pragma once
#include "varkel/audio/audiozone.h"

// A zone of an MZC controller, with the events, commands and condition it offers.
class CSpeakerCraftZone : public CAudioZone {
public:
    using CAudioZone::CAudioZone;
    void RegisterEventServer() override;
};
