#pragma once
#include <string>

#include "common/qmmsg.h"
#include "drivers/netaudiodrv/internetaudioservice.h"

namespace netaudiotest {

// The gateway's account data (18112) for that service type: each block's length, then its bytes
// (a length past the bytes given cuts the record short).
inline CQMMSG AccountRecord(int type, int firstLength, const std::string& first, int secondLength, const std::string& second) {
    CQMMSG record(1, CInternetAudioService::kAccountMessage);
    record.PutInt(0);
    record.PutInt(type);
    record.PutInt(firstLength);
    record.PutData(first.data(), static_cast<int>(first.size()));
    record.PutInt(secondLength);
    record.PutData(second.data(), static_cast<int>(second.size()));
    record.ResetRead();
    return record;
}

// Hands the service both blocks whole; its answer to the message.
inline int GiveAccount(CInternetAudioService& service, const std::string& first, const std::string& second) {
    CQMMSG record = AccountRecord(service.ID(), static_cast<int>(first.size()), first, static_cast<int>(second.size()), second);
    CQMMSG reply(1, 18113);
    CQMString error;
    return service.ProcessQMMessage(&record, &reply, &error);
}

}  // namespace netaudiotest
