#pragma once
#include "common/servicelink.h"

// The panel program's way to the service host of the relay and address servers: the host name
// setting, resolved at each use, and a blocking connect.
class CPanelServiceLink : public CServiceLink {
public:
    platform::SocketHandle OpenServiceLink(std::uint16_t port) override;
    int SendServiceText(platform::SocketHandle socket, const CQMString& text) override;
};
