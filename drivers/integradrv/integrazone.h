#pragma once
#include "varkel/audio/audiozone.h"

// One zone of an Integra receiver: the main zone or zone 2, 3 or 4, with the power state the
// receiver last reported for it.
class CIntegraZone : public CAudioZone {
public:
    explicit CIntegraZone(CAudioZoneCtlr* controller) : CAudioZone(controller) {}

    void RegisterEventServer() override;

    int m_nReportedPower = 0;
};
