#pragma once
#include "varkel/panels/sourcefamily.h"

class CAudioTuner;

// Tuners as a zone's source: their state in the source information record.
class CTunerFamily : public CSourceFamily {
public:
    // Bands of the source information.
    static constexpr int kBandOff = 3101;
    static constexpr int kBandAM = 3102;
    static constexpr int kBandFM = 3103;

    bool Serves(CSystemComponent& component) override;
    // Band, frequency in the unit of the tuner's source word, the preset playing (the device
    // preset's index or the favourite's id; -1 none), artist, title and station.
    void PutSourceInfo(CQMMSG& record, CAudioZone& zone, CSystemComponent& component) override;
    static void PutTunerInfo(CQMMSG& record, CAudioTuner& tuner);
};
