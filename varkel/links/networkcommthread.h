#pragma once
#include "varkel/links/deviceinterface.h"
#include "varkel/links/networkdevice.h"

// A component that is its own network link. The house gives it "tcp"; the core runs its Run on
// the link's thread until the shut-down flag is set, and Run connects, serves and closes its
// socket there, reporting the link's state to the core as it goes.
class CNetworkCommThread : public CDeviceInterface, public CNetworkDevice {
public:
    CNetworkCommThread(int param1, int param2, const CQMString& name, int defaultPort)
        : CDeviceInterface(param1, param2, name), CNetworkDevice(defaultPort) {}

    // The link the core made from the house: its address becomes the device's.
    void SetBridge(CBridge* bridge) override;
    // 1 once the core shuts the link down (or when it never made one).
    int ShutDownFlag() const;
    // Connects to the device's address: the socket, or -1. The core hears Connecting, then
    // Connected (1) or ConnectionError.
    int ConnectTCP();
    // Closes the socket of a connection that ended; the core hears that the link is down and
    // that it failed.
    void EndConnection(int socket);
};
