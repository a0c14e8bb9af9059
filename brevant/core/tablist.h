#pragma once
#include <cstdint>
#include <vector>

#include "common/qmstring.h"

class CQMMSG;

// One entry of the controller's main tab list (its answer to 8146, or the record 8147): the
// tab's kind and name.
struct CTabListEntry {
    std::int32_t kind = 0;
    CQMString name;
};

enum class CTabListRead {
    kWhole,     // 1 to 100 entries, each there whole
    kBadCount,  // a count outside 1..100: no entries
    kNotWhole,  // the header or an entry is cut short
};

// {int not used, int count, count x {int kind, string name}} from the record's start. The
// entries read so far are kept, also when one is cut short.
CTabListRead ReadTabList(CQMMSG* record, std::vector<CTabListEntry>& entries);
