#pragma once
#include <cstdint>
#include <vector>

#include "common/qmtime.h"

class CQMMSG;

// One change of a partition's state bits.
struct CSecurityStateRecord {
    CQMTime time;
    int state = 0;
};

// One zone of a history reply: the spans it was faulted.
struct CSecurityZoneHistory {
    int zoneId = 0;
    std::vector<std::pair<CQMTime, CQMTime>> ranges;
};

// What a history reply (1077) holds: the state changes, then per zone its faulted spans. The
// events between them are read past.
struct CSecurityHistoryData {
    std::vector<CSecurityStateRecord> states;
    std::vector<CSecurityZoneHistory> zones;
};

// Reads the reply from its read position. Every count is held to what the bytes left can carry
// and the first failed read ends the reading, keeping what was read (a zone keeps the spans
// read before it); false then.
bool ReadSecurityHistory(CQMMSG* record, CSecurityHistoryData& out);
