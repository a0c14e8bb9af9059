#include "common/sendints.h"

#include "common/qmmsg.h"
#include "common/qmserver.h"

int SendInts(std::int16_t senderId, std::int16_t messageId, std::initializer_list<std::int32_t> ints) {
    CQMServer* server = GetServer();
    if (!server) return 0;
    CQMMSG record(senderId, messageId);
    for (std::int32_t value : ints) record.PutInt(value);
    return server->Send(&record);
}
