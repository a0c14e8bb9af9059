#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>

#include "common/qmmsg.h"
#include "varkel/panels/recordfaults.h"
#include "varkel/runtime/serverclient.h"

// One record a service answers, from a panel's link or an in-process client: read in order, and
// traced once per kind of fault when it cannot be used.
struct CServiceRequest {
    CServerClient* client;
    CQMMSG& record;
    std::int16_t id;

    bool GetInts(std::initializer_list<std::int32_t*> values) {
        for (std::int32_t* value : values)
            if (!record.GetInt(value)) return false;
        return true;
    }
    void Fault(CRecordFaults& faults, const std::string& why) const { faults.Trace(client->ID(), id, why + "; ignored"); }
};
