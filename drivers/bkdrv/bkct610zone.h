#pragma once
#include "varkel/audio/audiozone.h"
#include "varkel/runtime/qmtimer.h"

// A CT610 zone: its logical id is the unit's zone number (-1 while the unit has not named it),
// with the state of its status query (pending until the unit answers its audio input).
class CBKCT610Zone : public CAudioZone {
public:
    using CAudioZone::CAudioZone;

    void RegisterEventServer() override;

    int m_bStatusPending = 0;
    CQMTimer m_statusTimer;
    // The unit's value last sent and when, for the newer firmware's repeat rule.
    int m_nLastVolumeSent = -1;
    CQMTimer m_volumeSentTimer;
};
