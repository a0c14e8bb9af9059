/*
 * Reads the pump's ints from the start of the record in the order listed, and stops at the first
 * one missing.
 */
#include "brevant/pages/control/pool/pumpstatus.h"

#include "common/qmmsg.h"

bool PumpStatus::Read(CQMMSG* record) {
    record->ResetRead();
    for (std::int32_t* field : {&kind, &unused1, &power, &speed, &unused2, &flow, &filter})
        if (!record->GetInt(field)) return false;
    for (Entry& e : entries)
        for (std::int32_t* field : {&e.circuit, &e.value, &e.rpm})
            if (!record->GetInt(field)) return false;
    return true;
}
