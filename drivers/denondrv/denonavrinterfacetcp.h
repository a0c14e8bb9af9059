#pragma once
#include "drivers/denondrv/denonavri.h"

// The Denon link over TCP (the receiver's port 23 unless the house names another). It runs its
// own socket loop on the network bridge's thread, reconnects whenever the connection is lost and
// asks for the power state when the line has been quiet for a while.
class CDenonAVRInterfaceTCP : public CDenonAVRInterface {
public:
    static constexpr int kDefaultPort = 23;
    static constexpr std::uint32_t kKeepAliveMs = 20000;
    static constexpr std::uint32_t kPassMs = 50;

    explicit CDenonAVRInterfaceTCP(CDeviceInterfaceDef* def);
    ~CDenonAVRInterfaceTCP() override = default;

    int CanAccept(int typeId) override;
    int Run() override;

private:
    void Connect(CNetworkBridge* bridge, int* socket);
    // One look at the socket: reads what waits, else sends the next command. 0 when the
    // connection is lost.
    int PollSocket(CNetworkBridge* bridge, int socket);
    int SendNextCommand(CNetworkBridge* bridge, int socket);

    int m_bConnected = 0;
    CQMTimer m_keepAlive;
};
