#pragma once
#include <cstdint>
#include <initializer_list>

#include "common/qmmsg.h"
#include "common/qmserver.h"

// Sends a record on the program's controller connection; with no connection made yet there is
// no one to tell, and the record is dropped. 0 when it was not sent.
inline int SendToServer(CQMMSG& record) {
    CQMServer* server = GetServer();
    return server ? server->Send(&record) : 0;
}

// A record of plain integer fields, the shape most requests take.
inline CQMMSG IntRecord(std::int16_t senderId, std::int16_t messageId, std::initializer_list<int> values) {
    CQMMSG record(senderId, messageId);
    for (int value : values) record.PutInt(value);
    return record;
}

// Sends a record of plain integer fields; 0 when it was not sent.
inline int SendInts(std::int16_t senderId, std::int16_t messageId, std::initializer_list<int> values) {
    CQMMSG record = IntRecord(senderId, messageId, values);
    return SendToServer(record);
}
