/*
 * Searches a level list pair by pair and leaves the caller's value untouched unless the key is
 * found.
 */
#include "brevant/pages/media/kit/levellist.h"

#include "common/qmmsg.h"

bool FindLevel(CQMMSG* record, std::int32_t objectID, std::int32_t key, std::int32_t* value) {
    record->ResetRead();
    std::int32_t object = 0;
    std::int32_t count = 0;
    if (!record->GetInt(&object) || object != objectID) return false;
    if (!record->GetInt(&count) || count < 1) return false;
    for (std::int32_t i = 0; i < count; ++i) {
        std::int32_t k = 0;
        std::int32_t v = 0;
        // A record shorter than its count promises ends the search here, so a wrong count cannot
        // keep the loop running.
        if (!record->GetInt(&k) || !record->GetInt(&v)) return false;
        if (k == key) {
            *value = v;
            return true;
        }
    }
    return false;
}
