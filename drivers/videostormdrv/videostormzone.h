#pragma once
#include "varkel/audio/audiozone.h"

// An output of a Video Storm matrix, with the events, commands and condition it offers the
// event rules (the CMX types' outputs offer more commands).
class CVideoStormZone : public CAudioZone {
public:
    using CAudioZone::CAudioZone;
    void RegisterEventServer() override;
};
