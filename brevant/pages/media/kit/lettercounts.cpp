/*
 * Reads the counts of a letter-form reply into the caller's array and checks them before a list is
 * sized by them.
 */
#include "brevant/pages/media/kit/lettercounts.h"

#include "common/qmassert.h"
#include "common/qmmsg.h"

namespace lettercounts {

bool Read(CQMMSG* record, std::int32_t (&counts)[kInts], const char* source, int max) {
    for (std::int32_t& count : counts)
        if (!record->GetInt(&count)) return false;
    // Summed in 64 bits, since 27 large counts could overflow an int before the comparison with
    // max.
    long long total = 0;
    bool negative = false;
    for (int group = 0; group < kGroups; ++group) {
        negative = negative || counts[group] < 0;
        total += counts[group];
    }
    if (negative || total > max) {
        QMAssert(source, __LINE__, 1);
        return false;
    }
    return true;
}

}  // namespace lettercounts
