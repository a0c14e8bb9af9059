#pragma once
#include <cstdint>

class CBridgeClient;
class CCAV66Interface;

// A component on the RNET link: the port offers it every message that arrives; nonzero when the
// message was its own. Its label names it in the port's HANDLED trace.
class CRNETClient {
public:
    virtual ~CRNETClient() = default;
    virtual int ProcessMessage(const std::uint8_t* bytes, int length) = 0;
    virtual const char* HandledLabel() const = 0;
};

// The RNET port the client is attached to, or null (no bridge, or another kind of link).
CCAV66Interface* RNETPortOf(const CBridgeClient* client);
