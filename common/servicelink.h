#pragma once
#include <cstdint>

#include "platform/socket.h"

class CQMString;

// How the program reaches the service host of the relay and address servers. This base reaches
// nothing, so that both exchanges fail at once in a program without these services (the tablet
// monitor); the panel program puts its own link in place.
class CServiceLink {
public:
    virtual ~CServiceLink() = default;
    // A TCP socket connected to the service host at the port, or kNoSocket; the caller owns it.
    virtual platform::SocketHandle OpenServiceLink(std::uint16_t /*port*/) { return platform::kNoSocket; }
    // 1 when the text's 8-bit characters (no terminator) all left in one send.
    virtual int SendServiceText(platform::SocketHandle /*socket*/, const CQMString& /*text*/) { return 0; }
};
