#pragma once
#include "varkel/audio/audiozone.h"
#include "varkel/runtime/qmtimer.h"

// A zone of a CAV6.6 or E5 controller: the core zone, the E5's pending all-zone query and the
// tone the device last reported (-10..10, 10 until the first report).
class CCAV66Zone : public CAudioZone {
public:
    static constexpr int kActivationLeadMs = 650;

    explicit CCAV66Zone(CAudioZoneCtlr* controller) : CAudioZone(controller) {}
    ~CCAV66Zone() override;

    void RegisterEventServer() override;
    // Asks for the zone's state soon: the query goes a few hundred ms from now.
    void Activate();

    int m_bActivated = 0;
    CQMTimer m_activationTimer;
    int m_nLastBass = 10;
    int m_nLastTreble = 10;
};
