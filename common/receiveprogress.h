#pragma once
#include <cstdint>

class CQMString;

// Told while a record arrives, so that a long download can show how far it got.
class CReceiveProgress {
public:
    virtual ~CReceiveProgress() = default;
    virtual void OnReceiveProgress(std::int16_t /*messageId*/, std::int16_t /*senderId*/, std::int32_t /*received*/,
                                   std::int32_t /*size*/) {}
    virtual void OnStatus(const CQMString& /*text*/) {}
};
