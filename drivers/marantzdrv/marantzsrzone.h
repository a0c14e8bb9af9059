#pragma once
#include "varkel/audio/audiozone.h"

// One zone of an SR receiver. A zone starts with the id that marks it not yet installed, so that
// settings saved before the model had it are recognised when they are read.
class CMarantzSRZone : public CAudioZone {
public:
    static constexpr int kNotInstalled = 0x7FFF;

    explicit CMarantzSRZone(CAudioZoneCtlr* controller) : CAudioZone(controller) { SetID(kNotInstalled); }
    ~CMarantzSRZone() override = default;

    // The zone's events, commands and condition for the house's automation.
    void RegisterEventServer() override;
};
