#pragma once
#include "varkel/audio/audiozone.h"

// An output of the Xantech switch, with the events and commands it offers the event rules.
class CXHDZone : public CAudioZone {
public:
    using CAudioZone::CAudioZone;
    void RegisterEventServer() override;
};
