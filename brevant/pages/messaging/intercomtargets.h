#pragma once
#include <cstdint>
#include <vector>

#include "common/qmstring.h"

class CQMMSG;

// One station of the controller's intercom target list (5147).
struct CIntercomTarget {
    std::int32_t id = 0;
    CQMString name;
};

// The targets the record holds: {int count, count x {int id (4 raw bytes), string name}}. A count
// beyond what the record can hold, or an entry cut short, ends the list there.
std::vector<CIntercomTarget> ReadIntercomTargets(CQMMSG& record);
