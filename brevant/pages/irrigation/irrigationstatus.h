#pragma once
#include "common/qmstring.h"

class CQMMSG;

// What a status reply (12058) says: the controller state, the zone now watering with the time it
// has left, and the rain sensor.
struct CIrrigationStatus {
    // False when the state does not read; fields after a failed read keep their defaults.
    bool Read(CQMMSG* record);
    // "All Zones Off", with the rain sensor's line when it is active, or the zone watering.
    CQMString Text() const;

    int state = 0;
    int remaining = 0;
    int rain = 0;
    CQMString zone;
};
