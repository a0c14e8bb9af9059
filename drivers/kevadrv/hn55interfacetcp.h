#pragma once
#include "drivers/kevadrv/hn55interface.h"

class CNetworkBridge;

// The HN55 link over the box's Ethernet port (TCP 4000 unless the house names another port). Its own loop on the network bridge's
// thread connects, reads, sends and reconnects every 50 ms after the connection is lost.
class CHN55InterfaceTCP : public CHN55Interface {
public:
    static constexpr int kInterfaceID = 57;
    static constexpr int kDefaultPort = 4000;
    static constexpr int kReceiveLimit = 2025;
    static constexpr std::uint32_t kPassMs = 50;

    explicit CHN55InterfaceTCP(CDeviceInterfaceDef* def) : CHN55Interface(def) {}

    int Run() override;
    int LinkKind() override { return 2; }

private:
    // One look at the socket: reads what waits, else sends a command; 0 when the link is lost.
    int Step(CNetworkBridge* bridge, int socket);
};
