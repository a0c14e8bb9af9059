#include "brevant/ui/housemoderecord.h"

#include "common/qmassert.h"
#include "common/qmmsg.h"
#include "common/qmserver.h"

namespace housemode {

void AskCurrentMode(CMessageSink* sink) {
    CQMServer* server = GetServer();
    if (!server) return;
    server->AddSink(sink);
    CQMMSG request(sink->ID(), kMsgModeRequest);
    server->Send(&request);
}

void StopListening(CMessageSink* sink) {
    if (CQMServer* server = GetServer()) server->RemoveSink(sink);
}

bool ReadModeRecord(CQMMSG* record, std::int32_t* mode, std::int32_t* second) {
    if (record->MessageID() != kMsgModeChanged && record->MessageID() != kMsgModeReply) return false;
    record->ResetRead();
    const bool whole = record->GetInt(mode) && record->GetInt(second);
    record->ResetRead();
    return QM_VERIFY(whole);
}

}  // namespace housemode
