#pragma once
#include "varkel/audio/audiozone.h"

// A zone of the AVR receiver, with the bass and treble steps last sent (0..48, 36 is 0 dB).
class CBKAVR507Zone : public CAudioZone {
public:
    static constexpr int kFlatStep = 36;

    using CAudioZone::CAudioZone;

    void RegisterEventServer() override;
    // The receiver reported the mute itself: the zone's state follows without a report.
    void SetMuteState(int mute) { m_nMute = mute; }

    int m_nBass = kFlatStep;
    int m_nTreble = kFlatStep;
};
