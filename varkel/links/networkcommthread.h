#pragma once
#include <cstdint>

#include "varkel/links/deviceinterface.h"
#include "varkel/links/generalcommthread.h"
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

    // How long a connection may take, in real time (the device answers or it does not).
    static constexpr std::uint32_t kConnectMs = 5000;
    // Connects to the device's address and port and reports nothing: the socket (non-blocking,
    // which the caller closes), or -1.
    int Connect();
    // The same as the link's connection: the attempt is counted and the core hears Connecting,
    // then Connected (1) with link state 2, or ConnectionError with link state 5 and a failure.
    int ConnectAsync();
    // Sends every byte on the socket, counted as the link's send (or send error): 1 when all went.
    int QMSendDevice(int socket, const void* bytes, int n);
    // The link state the configuration client shows (CGeneralCommThread's values); 0 without a link.
    void SetLinkState(int state);
    int LinkState() const;
    // The idle wait between an exchange cycle's status queries: the second link parameter, in ms.
    std::uint32_t PollInterval() const { return Param2() > 0 ? static_cast<std::uint32_t>(Param2()) : 0; }
};

// 1 when the socket would take bytes now (a connection under way has been made), else 0.
int ReadyToSend(int socket);
