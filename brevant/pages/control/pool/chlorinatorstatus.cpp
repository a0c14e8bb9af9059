/*
 * Rewinds the record and fills the fields in wire order, so the field list must keep its sequence.
 */
#include "brevant/pages/control/pool/chlorinatorstatus.h"

#include "common/qmmsg.h"

bool ChlorinatorStatus::Read(CQMMSG* record) {
    record->ResetRead();
    for (std::int32_t* field : {&present, &active, &poolOutput, &spaOutput, &saltUnits, &unused, &superChlorinateHours})
        if (!record->GetInt(field)) return false;
    return true;
}
