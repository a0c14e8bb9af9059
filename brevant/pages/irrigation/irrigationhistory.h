#pragma once
#include <memory>
#include <vector>

#include "brevant/pages/irrigation/controllerhistory.h"
#include "brevant/core/timerangetable.h"

class CQMMSG;

// What a history reply (12050) tells: each irrigation controller's state spans, then each
// zone's watering spans, and which zone is the rain sensor.
struct CIrrigationHistory {
    // Reads the reply from its start, after dropping what was there. Reading stops at the first
    // failed read and keeps what came before; a count is held to what the bytes can carry, and
    // a zone keeps only the spans actually read. False when the reply was short.
    bool Read(CQMMSG* record);
    void Clear();
    int ZoneCount() const { return static_cast<int>(zones.size()); }

    std::vector<std::unique_ptr<CControllerHistory>> controllers;
    std::vector<std::unique_ptr<CTimeRangeTable>> zones;
    // The zone named "RAIN" in any case; -1 when the reply has none.
    int rainRow = -1;
};
